#pragma once
// The game camera: follows the player's head on the chosen axes, eases its
// view size toward the size the player's snake asks for, and keeps four
// trigger boxes on the borders of the view so that the AI's sensing rays and
// the tail stretch can tell where the view ends.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace engine {
class BoxCollider2D;
class Camera;
class SceneObject;
}  // namespace engine

namespace vorple {

class FollowingCamera : public engine::SceneSingleton<FollowingCamera> {
 public:
  // Scene settings.
  engine::SceneObject* target = nullptr;  // the player's head
  engine::Vec2 offset;
  bool follow_x = true, follow_y = true, follow_z = false;  // z: our camera has no depth to follow

  void Awake() override;
  void Update() override;
  void OnDestroy() override {
    if (IsInstance()) cam = nullptr;
  }

  // The view half-height to ease toward; setting it makes the view close a
  // twentieth of the remaining gap per frame.
  float TargetSize() const { return targetSize; }
  void SetTargetSize(float value);
  // Distance from the centre of the view to its corner.
  float GetEdgeDistance() const;

  static engine::Camera* Cam() { return cam; }
  const std::array<engine::BoxCollider2D*, 4>& CameraEdges() const { return cameraEdges; }

 private:
  void LayoutEdges();

  static inline engine::Camera* cam = nullptr;
  engine::SceneObject* _transform = nullptr;
  float targetSize = 0.0f;
  float step = 0.0f;
  engine::Vec2 tmpPos;
  std::array<engine::BoxCollider2D*, 4> cameraEdges{};
};

}  // namespace vorple
