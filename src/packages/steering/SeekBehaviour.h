#pragma once
// Seek: reacts to every perceived object within the outer radius, either as
// interest (go toward it: food) or as danger (do not go toward it: enemy
// tails and heads). Nearer objects weigh more, falling linearly to nothing at
// the outer radius. Danger is weighed as if the agent had already gone one
// more stride (SteeringAgent::stride): an agent that decides seldom, or moves
// fast, has to turn away from a tail sooner.
#include "packages/steering/PerceivedObjects.h"
#include "packages/steering/SteeringBehaviour.h"

namespace packages {

enum class SeekObjective { Interest, Danger };

class SeekBehaviour : public SteeringBehaviour {
 public:
  // Interest lobes are wide (90 degrees: anything ahead-ish helps), danger
  // lobes narrower (60 degrees: a tail off to the side does not close the way).
  explicit SeekBehaviour(SeekObjective objective = SeekObjective::Interest)
      : objective(objective), spreadDegrees(objective == SeekObjective::Interest ? 90.0f : 60.0f) {}

  SeekObjective objective;
  float outerRadius = 10.0f;  // world units; nothing farther is perceived
  float weight = 1.0f;        // peak strength, for an object at the agent itself
  float spreadDegrees;        // half-width of each object's lobe
  // For danger: when above zero, the agent's half width, and each object
  // closes the headings that would run into it (ContextMap::AddDangerAt)
  // instead of the fixed cone of spreadDegrees.
  float bodyHalfWidth = 0.5f;
  // For interest: skip objects the danger already painted puts out of
  // straight reach (ContextMap::Reachable).
  bool ignoreUnreachable = true;
  // For interest: food with a danger point less than this behind it is out
  // of reach too. Going for it would close the way before the agent gets
  // there, and it would be drawn back to it again and again.
  float clearance = 1.0f;
  PerceivedObjects perceivedObjects;

  float OuterRadius() const { return outerRadius; }
  PerceivedObjects& PerceivedList() { return perceivedObjects; }

  SteeringPass Pass() const override {
    return objective == SeekObjective::Danger ? SteeringPass::Danger : SteeringPass::Interest;
  }
  void Contribute(const SteeringAgent& agent, ContextMap& map) const override;
};

}  // namespace packages
