/*
 * Paints danger toward the first perceived object and equal interest directly away from it, both
 * fading linearly to nothing at the outer radius.
 */
#include "packages/steering/EvadeBehaviour.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace packages {

bool EvadeBehaviour::FirstPerceivedActive() const {
  const engine::SceneObject* first = perceivedObjects[0];
  return first != nullptr && first->ActiveInHierarchy();
}

void EvadeBehaviour::Contribute(const SteeringAgent& agent, ContextMap& map) const {
  engine::Vec2 p;
  if (outerRadius <= 0.0f || !PerceivedPosition(perceivedObjects[0], agent, &p)) return;
  const engine::Vec2 to = p - agent.position;
  const float d2 = to.SqrLength();
  // An object practically on top of the agent gives no usable direction, so nothing is painted.
  if (d2 >= outerRadius * outerRadius || d2 < 1e-10f) return;
  const float d = std::sqrt(d2);
  // With radius 10 and weight 1, a distance of 4 gives 0.6.
  const float strength = weight * (1.0f - d / outerRadius);
  const engine::Vec2 dir = to / d;
  map.AddDanger(dir, strength, dangerSpreadDegrees, d);
  map.AddInterest(-dir, strength, interestSpreadDegrees);
}

}  // namespace packages
