#pragma once
// The scene's collision world: the physics phase of the frame, and the
// overlap and ray queries the game runs into caller buffers.
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;  // masks are 1u << layer

class PhysicsWorld : public FramePhase {
 public:
  // Registers itself as the scene's physics phase and service.
  explicit PhysicsWorld(Scene& scene, float cellSize = 4.0f);
  ~PhysicsWorld() override;
  static PhysicsWorld* Of(Scene& scene) { return scene.GetService<PhysicsWorld>(); }

  void SetLayerCollision(int layerA, int layerB, bool collide);  // default: every pair collides
  bool GetLayerCollision(int layerA, int layerB) const;
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);

  // Colliders overlapping the circle (touching counts), at most results.size().
  int OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers);
  // Hits along the ray ordered by distance, at most results.size().
  int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
              uint32_t layerMask = kAllLayers);

  // The step: integrate bodies, refresh the broadphase, raise trigger enters.
  void RunPhase(Scene& scene) override;
};

}  // namespace engine
