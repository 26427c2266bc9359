#pragma once
// A stand-in for someone playing their first match, for the headless
// reports: after each birth it waits 0.5-1.5 s (reading the screen), picks a
// heading at random, then goes straight on, turning only when the arena's
// edge or a tail (its own included) is within `reach` units ahead. It
// steers through the player's ChooseDirection like the real controls. Its
// choices come from a generator of its own.
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "match/GameTypes.h"
#include "match/LookAhead.h"

namespace vorple {

class PlayerCharacter;

class NewcomerBot : public engine::Component {
 public:
  PlayerCharacter* player = nullptr;
  float reach = 3.0f;           // units ahead a tail or the edge makes it turn
  float minWait = 0.5f, maxWait = 1.5f;

  void Start() override;
  void Update() override;

  // Seconds from the latest birth to its first heading (-1 before it).
  float FirstHeadingDelay() const { return firstHeadingAfter_; }
  // Whether heading `d` meets the edge or a tail within `reach` (plus the
  // head's own half width).
  bool Blocked(UnitDirection d);

 private:
  engine::Random random_;
  bool wasAlive_ = false;
  float wait_ = 0.0f;
  float sinceBirth_ = 0.0f;
  float firstHeadingAfter_ = -1.0f;
  LookAhead look_;
};

}  // namespace vorple
