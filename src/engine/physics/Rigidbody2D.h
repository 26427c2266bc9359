#pragma once
// A body the physics step moves: velocity, linear drag, force, mass. There is
// no gravity and no solid contact resolution; bodies only carry colliders
// into trigger contacts and move by their velocity.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic };

class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  Vec2 velocity;           // world units per second
  float linearDrag = 0.0f; // v <- v / (1 + dt * drag) each step
  float mass = 1.0f;
  bool simulated = true;   // an unsimulated body neither moves nor raises contacts

  // Velocity changes by force / mass * dt at the next step.
  void AddForce(Vec2 force) { pendingForce_ += force; }
  Vec2 PendingForce() const { return pendingForce_; }
  void ClearForce() { pendingForce_ = {}; }

 private:
  Vec2 pendingForce_;
};

}  // namespace engine
