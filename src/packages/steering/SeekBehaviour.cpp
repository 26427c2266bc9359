/*
 * Turns each perceived object inside the outer radius into one stroke on the context map, aimed
 * from the agent at the object and stronger the nearer it is.
 */
#include "packages/steering/SeekBehaviour.h"

#include <algorithm>
#include <cmath>

namespace packages {

void SeekBehaviour::Contribute(const SteeringAgent& agent, ContextMap& map) const {
  if (outerRadius <= 0.0f) return;
  const float r2 = outerRadius * outerRadius;
  for (const engine::SceneObject* object : perceivedObjects) {
    engine::Vec2 p;
    if (!PerceivedPosition(object, agent, &p)) continue;
    const engine::Vec2 to = p - agent.position;
    const float d2 = to.SqrLength();
    if (d2 >= r2 || d2 < 1e-10f) continue;  // out of range, or on top of us: no direction
    const float d = std::sqrt(d2);
    const engine::Vec2 dir = to / d;
    // With radius 10, weight 1 and stride 2, a danger 6 away is felt at 4 and gets strength 0.6;
    // as interest it would get 0.4.
    const float felt = objective == SeekObjective::Danger ? std::max(0.0f, d - agent.stride) : d;
    const float strength = weight * (1.0f - felt / outerRadius);
    if (objective == SeekObjective::Interest) {
      if (!ignoreUnreachable || map.Reachable(dir, d, clearance)) map.AddInterest(dir, strength, spreadDegrees);
    } else if (bodyHalfWidth > 0.0f) {
      map.AddDangerAt(dir, d, strength, bodyHalfWidth);
    } else {
      map.AddDanger(dir, strength, spreadDegrees, d);
    }
  }
}

}  // namespace packages
