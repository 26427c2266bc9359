#pragma once
// The seeded draws every desktop ad stand-in makes: a chance that is never
// drawn at 0 or 1 (so a certain outcome costs no number and leaves the
// sequence alone), and a time inside a range, both from whole-number draws
// so a seed means the same ads everywhere.
#include "engine/core/Random.h"

namespace packages::sdk {

inline bool DrawChance(engine::Random& random, double p) {
  if (p <= 0.0) return false;
  if (p >= 1.0) return true;
  return random.Range(0, 1000000) < static_cast<int>(p * 1000000.0);
}

inline double DrawBetween(engine::Random& random, double lo, double hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * (random.Range(0, 1000000) / 1000000.0);
}

}  // namespace packages::sdk
