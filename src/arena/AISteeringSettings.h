#pragma once
// How every AI snake's decision context and its four behaviours are set up:
// the sensing radii, the weights, the follow target (the arena centre) and
// the decision mode. Read from assets/scene/steering.json (see
// AISteeringLoader.h); the defaults here are the shipped values.
#include "engine/core/Math.h"

namespace vorple {

struct AISteeringSettings {
  // Decision context.
  bool fourWay = true;  // decide over the four headings instead of refining between slots
  int slots = 16;
  float dangerThreshold = 0.35f;
  float momentumWeight = 0.1f;
  float commitment = 0.3f;
  float reopenFactor = 0.75f;
  float shadowSpreadDegrees = 25.0f;

  // aimDanger: markers on enemy tails and the other snakes' heads.
  float dangerOuterRadius = 12.0f;
  float dangerWeight = 1.0f;
  float dangerBodyHalfWidth = 0.9f;

  // aimInterest: the pellets found by the food query.
  float interestOuterRadius = 10.0f;
  float interestWeight = 1.0f;
  float interestSpreadDegrees = 90.0f;
  float interestClearance = 1.0f;

  // aimFollow: switched on in the danger band, pulls back to the target.
  engine::Vec2 followTarget{0.0f, 0.0f};
  float followRadius = 0.0f;
  float followWeight = 5.0f;
  float followSpreadDegrees = 45.0f;
  float followAwayDegrees = 45.0f;
  float followAwayDanger = 1.0f;

  // EvadeFromPlayer: flees the player's snake while evasion is on.
  float evadeOuterRadius = 10.0f;
  float evadeWeight = 1.0f;
};

}  // namespace vorple
