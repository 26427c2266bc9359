#pragma once
// Collider shapes. A shape lives in its object's local space and follows the
// object's world transform: a circle's radius scales by max(|scale.x|,
// |scale.y|), a box by the scale, edge points are transformed; an edge's
// radius is not scaled. A disabled collider, one on an inactive object, or
// one whose body is not simulated, is absent from the world.
//
// A collider joins its scene's PhysicsWorld when it is enabled and leaves it
// when disabled; queries see that at once. Moves made by writing transforms
// are seen at the next physics step (or PhysicsWorld::SyncTransforms).
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
 public:
  enum class Shape { Circle, Box, Edge };
  explicit Collider2D(Shape shape) : shape_(shape) {}
  ~Collider2D() override;

  bool isTrigger = false;
  Vec2 offset;

  Shape GetShape() const { return shape_; }
  int Layer() const { return Object().layer; }
  Tag GetTag() const { return Object().tag; }
  // The body on this object or on the nearest parent that has one.
  Rigidbody2D* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Tells the world the shape changed, so queries see it before the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Shape shape_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;
  // Ignored pairs naming it: with none, a pair search need not look it up.
  // Bookkeeping of the worlds' lists, changed through const pointers.
  mutable uint32_t ignoredPairs_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape::Circle) {}
  float radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape::Box) {}
  Vec2 size{1.0f, 1.0f};
};

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  float edgeRadius = 0.0f;
  // Replaces the polyline (local space). Fewer than two points resets it to
  // the default shape (-0.5, 0)-(0.5, 0) and returns false.
  bool SetPoints(std::span<const Vec2> points);
  // Room for polylines of up to `points` points, so reshaping one (a tail,
  // every frame) allocates nothing until it grows past that.
  void Reserve(size_t points);
  const std::vector<Vec2>& Points() const { return points_; }
  int PointCount() const { return static_cast<int>(points_.size()); }

 private:
  friend class PhysicsWorld;
  std::vector<Vec2> points_;
  // The points before the last SetPoints: a polyline that slides (a tail)
  // mostly keeps its points, and the world re-reads only those that changed.
  std::vector<Vec2> previous_;
  uint32_t version_ = 0;  // counts SetPoints calls
};

}  // namespace engine
