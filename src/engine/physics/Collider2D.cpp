#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
  // Unregistered colliders may still be named by ignored pairs.
  if (PhysicsWorld* w = world_ ? world_ : PhysicsWorld::Of(GetScene())) w->Forget(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (Rigidbody2D* b = o->GetComponent<Rigidbody2D>()) return b;
  return nullptr;
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->Register(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->Reshaped(*this);
}

namespace {
constexpr Vec2 kDefaultEdge[2] = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
}

EdgeCollider2D::EdgeCollider2D() : Collider2D(Shape::Edge), points_(std::begin(kDefaultEdge), std::end(kDefaultEdge)) {}

void EdgeCollider2D::Reserve(size_t points) {
  points_.reserve(points);
  previous_.reserve(points);
}

bool EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
  const bool ok = points.size() >= 2;
  previous_.swap(points_);
  // assign() reuses the vector's storage; growing leaves headroom, so a tail
  // reshaped every frame does not allocate each time it gains a corner. The
  // two lists take turns, so both grow at once: the other one would
  // otherwise grow on the next call.
  if (ok && points_.capacity() < points.size()) {
    const size_t room = points.size() + points.size() / 2;
    points_.reserve(room);
    previous_.reserve(room);
  }
  if (ok) points_.assign(points.begin(), points.end());
  else points_.assign(std::begin(kDefaultEdge), std::end(kDefaultEdge));
  ++version_;
  ShapeChanged();
  return ok;
}

}  // namespace engine
