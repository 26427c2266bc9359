#pragma once
// What a player watching the screen sees in front of its snake: whether a
// heading runs into the arena's edge or a tail within a few units. The
// stand-in players of the headless reports steer by it, as a person turns
// away from what is about to hit them.
#include <array>

#include "engine/physics/RaycastHit2D.h"
#include "match/GameTypes.h"

namespace vorple {

class Character;

class LookAhead {
 public:
  // Whether heading `d` of `snake` meets the arena's edge or a tail (its own
  // included, its neck excepted) within `reach` units of the head's front.
  bool Blocked(const Character& snake, UnitDirection d, float reach);
  // The same for tails alone.
  bool TailAhead(const Character& snake, UnitDirection d, float reach);

 private:
  std::array<engine::RaycastHit2D, 8> hits_{};
};

}  // namespace vorple
