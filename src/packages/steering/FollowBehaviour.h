#pragma once
// Follow: pulls the agent back toward a target once it is farther than the
// radius from it (a snake straying past the arena's edge is called back to
// the centre). Inside the radius it paints nothing, so the other behaviours
// steer freely. Its interest is a fixed weight, meant to outbid food, and the
// ways that lead more than awayDegrees off the way back are danger, so an
// agent running along the edge turns in instead of carrying on outside.
#include "packages/steering/SteeringBehaviour.h"

namespace packages {

class FollowBehaviour : public SteeringBehaviour {
 public:
  engine::SceneObject* target = nullptr;  // followed when set and active
  engine::Vec2 targetPoint{};             // followed otherwise (world position)
  float radius = 0.0f;                    // no pull within this distance of the target
  float weight = 5.0f;
  float spreadDegrees = 45.0f;
  float awayDegrees = 60.0f;
  float awayDanger = 1.0f;  // 0: interest only

  // Where the agent is pulled to.
  engine::Vec2 TargetPosition() const;

  SteeringPass Pass() const override { return SteeringPass::Danger; }
  void Contribute(const SteeringAgent& agent, ContextMap& map) const override;
};

}  // namespace packages
