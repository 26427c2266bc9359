#pragma once
// The base of every steering behaviour. A behaviour lives on the agent's
// scene object beside its SteeringContext and, when the context evaluates,
// paints what it wants into the context's interest and danger maps (see
// ContextMap.h). Switching a behaviour on or off is the component's own
// enabled flag: a disabled behaviour paints nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "packages/steering/ContextMap.h"

namespace engine {
class SceneObject;
}

namespace packages {

// Who is steering, as the behaviours see it.
struct SteeringAgent {
  engine::Vec2 position;
  const engine::SceneObject* self = nullptr;  // never perceived by its own behaviours
  // Distance travelled since the previous evaluation: about how far the agent
  // goes before it decides again, so danger can be judged that much nearer.
  float stride = 0.0f;
};

// Behaviours that paint danger run first, so interest can tell what lies
// out of reach (ContextMap::Reachable).
enum class SteeringPass { Danger, Interest };

class SteeringBehaviour : public engine::Component {
 public:
  virtual SteeringPass Pass() const { return SteeringPass::Interest; }
  virtual void Contribute(const SteeringAgent& agent, ContextMap& map) const = 0;
};

// Where a perceived object is, or false when it is nothing to perceive: an
// empty entry, an inactive object, the agent itself.
bool PerceivedPosition(const engine::SceneObject* object, const SteeringAgent& agent, engine::Vec2* position);

}  // namespace packages
