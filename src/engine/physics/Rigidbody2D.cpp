#include "engine/physics/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  // Colliders keep naming a disabled body, so tell the world even when this
  // one is not registered.
  if (PhysicsWorld* w = world_ ? world_ : PhysicsWorld::Of(GetScene())) w->BodyDestroyed(*this);
}

Vec2 Rigidbody2D::Position() const { return Object().Position(); }

void Rigidbody2D::SetPosition(Vec2 world) {
  Object().SetPosition(world);
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->BodyMoved(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
