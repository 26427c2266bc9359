#pragma once
// Seeded random numbers with our own mapping from bits to ranges, so one seed
// plays the same match with every standard library.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t State() const { return state_; }

  // Raw 32 random bits.
  uint32_t NextU32();
  // Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  float Value();
  // Uniform point inside the unit circle (rejection sampling).
  Vec2 InsideUnitCircle();

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
