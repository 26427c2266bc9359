/*
 * Copies the target's position and walks the view size toward targetSize in fixed steps. Awake
 * measures a reference corner and creates four trigger boxes under the camera, and Update lays
 * them out again from that corner on each frame the size is still off target.
 */
#include "match/FollowingCamera.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "match/GameTypes.h"
#include "match/Values.h"

namespace vorple {

void FollowingCamera::Awake() {
  if (!RegisterInstance()) return;
  _transform = &Object();
  cam = Object().GetComponent<engine::Camera>();
  if (cam && Values::Instance()) cam->orthographicSize = Values::Instance()->InitialCameraSize();

  // The reference corner: the world point the camera shows at the screen
  // point equal to its own local position (the bottom-left corner of the
  // first view for a camera at the origin).
  if (cam) {
    // Maps a pixel position to the world: 0 lands on the left or bottom border of the view, the
    // full width or height on the opposite one.
    const engine::Vec2 screen = Object().transform.localPosition;
    const float s = cam->orthographicSize;
    const float w = static_cast<float>(cam->pixelWidth), h = static_cast<float>(cam->pixelHeight);
    const engine::Vec2 centre = Object().Position();
    tmpPos = {centre.x + (w > 0 ? (screen.x / w) * 2.0f - 1.0f : -1.0f) * cam->Aspect() * s,
              centre.y + (h > 0 ? (screen.y / h) * 2.0f - 1.0f : -1.0f) * s};
  }
  for (size_t i = 0; i < cameraEdges.size(); ++i) {
    engine::SceneObject& edge = GetScene().CreateObject("Edge", &Object());
    edge.transform.localPosition = {0.0f, 0.0f};  // depth 10 in front of the camera: we draw by order
    edge.layer = GameLayers::CameraEdge.Value();
    auto& box = edge.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    cameraEdges[i] = &box;
  }
}

void FollowingCamera::SetTargetSize(float value) {
  targetSize = value;
  // The step is fixed from the gap at the time of the call, so the size moves linearly: from 10 to
  // 14 it changes by 0.2 a frame and arrives in about twenty frames.
  step = std::fabs((cam ? cam->orthographicSize : 0.0f) - value) / 20.0f;
}

float FollowingCamera::GetEdgeDistance() const {
  if (!cam) return 0.0f;
  const float s = cam->orthographicSize;
  const float a = cam->Aspect();
  return std::sqrt(s * s + (a * s) * (a * s));
}

void FollowingCamera::Update() {
  if (target) {
    const engine::Vec2 d = target->transform.localPosition + offset;
    engine::Vec2& p = Object().transform.localPosition;
    if (p != d) {
      if (follow_x) p.x = d.x;
      if (follow_y) p.y = d.y;
    }
  }
  if (cam && cam->orthographicSize != targetSize) {
    const float s = cam->orthographicSize;
    const float gap = targetSize - s;
    // Landing exactly on the target prevents overshoot and lets the inequality test above stop the
    // easing.
    cam->orthographicSize = std::fabs(gap) <= step ? targetSize : s + (gap > 0 ? step : -step);
    LayoutEdges();
  }
}

void FollowingCamera::LayoutEdges() {
  const float s = cam->orthographicSize;
  const float tx = tmpPos.x, ty = tmpPos.y;
  struct Box {
    engine::Vec2 size, position;
  };
  // Offsets and lengths scale with s. With tmpPos at {-16, -12} and s at 12, the first box is 1 by
  // 24 at x = -16 and the second 32 by 1 at y = -12.
  const Box boxes[4] = {
      {{1.0f, s * std::fabs(ty) / 6.0f}, {s * tx / 12.0f, 0.0f}},
      {{s * std::fabs(tx) / 6.0f, 1.0f}, {0.0f, s * ty / 12.0f}},
      {{1.0f, s * std::fabs(ty) / 6.0f}, {-s * tx / 12.0f, 0.0f}},
      {{s * std::fabs(tx) / 6.0f, 1.0f}, {0.0f, -s * ty / 12.0f}},
  };
  for (size_t i = 0; i < 4; ++i) {
    if (!cameraEdges[i]) continue;
    cameraEdges[i]->size = boxes[i].size;
    cameraEdges[i]->Object().transform.localPosition = boxes[i].position;
  }
}

}  // namespace vorple
