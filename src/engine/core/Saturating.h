#pragma once
// Counters that live for years in the save store stop at their type's
// maximum instead of wrapping negative (signed overflow is undefined, and a
// negative play count would read as a fresh install to whatever checks it).
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held to the range of int.
constexpr int SaturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace engine
