#pragma once
// Evade: flees the first perceived object (the pursuer) while it is within
// the outer radius: its way is danger, the opposite way interest, both
// stronger the nearer it is. Later entries of the list are not looked at.
#include "packages/steering/PerceivedObjects.h"
#include "packages/steering/SteeringBehaviour.h"

namespace packages {

class EvadeBehaviour : public SteeringBehaviour {
 public:
  float outerRadius = 10.0f;
  float weight = 1.0f;
  float dangerSpreadDegrees = 60.0f;
  float interestSpreadDegrees = 90.0f;
  PerceivedObjects perceivedObjects;

  PerceivedObjects& PerceivedList() { return perceivedObjects; }
  // True when the first entry is an object that is active in the scene.
  bool FirstPerceivedActive() const;

  SteeringPass Pass() const override { return SteeringPass::Danger; }
  void Contribute(const SteeringAgent& agent, ContextMap& map) const override;
};

}  // namespace packages
