/*
 * Decides which perceived objects count and where they are.
 */
#include "packages/steering/SteeringBehaviour.h"

#include "engine/core/SceneObject.h"

namespace packages {

bool PerceivedPosition(const engine::SceneObject* object, const SteeringAgent& agent, engine::Vec2* position) {
  // Null must be tested before the call through the pointer; on false, *position is left
  // unwritten.
  if (object == nullptr || object == agent.self || !object->ActiveInHierarchy()) return false;
  *position = object->Position();
  return true;
}

}  // namespace packages
