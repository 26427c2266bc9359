#pragma once
// Small helpers the collision world's own files share (not for its users).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// x * x + y * y, as Dot(v, v) gives it, with both squares in one multiply
// where the machine allows (every coasting body's rest test).
inline float SquaredLength(Vec2 v) {
#if defined(__SSE2__)
  const __m128 p = _mm_castpd_ps(_mm_set_sd(std::bit_cast<double>(v)));
  const __m128 sq = _mm_mul_ps(p, p);
  return _mm_cvtss_f32(_mm_add_ss(sq, _mm_shuffle_ps(sq, sq, 1)));
#else
  return v.x * v.x + v.y * v.y;
#endif
}

// A scale of exactly (1, 1), as the bits of the pair.
inline const uint64_t kUnitScaleBits = std::bit_cast<uint64_t>(Vec2{1.0f, 1.0f});

}  // namespace engine::physics
