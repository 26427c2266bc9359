#pragma once
// A body the physics step moves: velocity, linear drag, force, mass. There is
// no gravity and no solid contact resolution; bodies only carry colliders
// into trigger contacts and move by their velocity. The body moves its own
// object; colliders on that object and on its children ride along. A disabled
// body counts as unsimulated.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic };

class PhysicsWorld;

// A dragged body left to coast comes to rest (velocity exactly zero) once its
// speed falls below this, in world units per second. Drag alone never reaches
// zero, and a body that still creeps is moved and re-synced at every step.
inline constexpr float kRestSpeed = 0.01f;

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;
  BodyType bodyType = BodyType::Dynamic;
  Vec2 velocity;           // world units per second
  float linearDrag = 0.0f; // v <- v / (1 + dt * drag) each step; see kRestSpeed
  float mass = 1.0f;
  bool simulated = true;   // an unsimulated body neither moves nor raises contacts

  // Velocity changes by force / mass * dt at the next step.
  void AddForce(Vec2 force) { pendingForce_ += force; }
  Vec2 PendingForce() const { return pendingForce_; }
  void ClearForce() { pendingForce_ = {}; }

  // The body's world position (its object's).
  Vec2 Position() const;
  // Teleports the body; its colliders are moved in the world at once, so a
  // query later in the same frame no longer finds them where they were.
  void SetPosition(Vec2 world);
  // Simulated and enabled on an active object.
  bool IsSimulated() const { return simulated && IsActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vec2 pendingForce_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;
};

}  // namespace engine
