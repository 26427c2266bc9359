#pragma once
// Small helpers the collision world's own files share (not for its users).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine::physics {

inline constexpr float kInf = std::numeric_limits<float>::infinity();

// Reserves past what is needed now, so that a frame a little busier than
// any before it does not allocate.
template <class V>
void Headroom(V& v, size_t need) {
  if (v.capacity() < need) v.reserve(need + need / 2 + 16);
}

// Both components +0 or -0 (NaN is not zero), from the bits: the float
// comparisons cost several instructions each, for every body at every step.
inline bool IsZero(Vec2 v) {
  return (std::bit_cast<uint64_t>(v) & 0x7FFFFFFF7FFFFFFFull) == 0;
}

// A scale of exactly (1, 1), as the bits of the pair.
inline const uint64_t kUnitScaleBits = std::bit_cast<uint64_t>(Vec2{1.0f, 1.0f});

}  // namespace engine::physics
