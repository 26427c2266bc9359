/*
 * Paints a pull toward the target, and danger on headings leading away from it, once the agent is
 * outside the radius.
 */
#include "packages/steering/FollowBehaviour.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace packages {

engine::Vec2 FollowBehaviour::TargetPosition() const {
  return target != nullptr && target->ActiveInHierarchy() ? target->Position() : targetPoint;
}

void FollowBehaviour::Contribute(const SteeringAgent& agent, ContextMap& map) const {
  const engine::Vec2 to = TargetPosition() - agent.position;
  const float d2 = to.SqrLength();
  // The second test matters when the radius is 0: it prevents dividing by a zero length.
  if (d2 <= radius * radius || d2 < 1e-10f) return;
  const engine::Vec2 dir = to / std::sqrt(d2);
  map.AddDangerAway(dir, awayDegrees, awayDanger);
  map.AddInterest(dir, weight, spreadDegrees);
}

}  // namespace packages
