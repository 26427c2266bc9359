/*
 * Turns a pointer press into at most one swipe event. Update walks the pointer events in order: a
 * Down that StartsOnSurface accepts fixes the start point and time, later Moves and the Up are
 * measured against them, and Classify names the heading. Other pointers are ignored until the
 * tracked one lifts or the component is disabled.
 */
#include "packages/input/SwipeDetector.h"

#include <cmath>

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace packages {

SwipeDirection SwipeDetector::Classify(engine::Vec2 d, float tolerance) {
  if (d.x == 0.0f && d.y == 0.0f) return SwipeDirection::None;
  constexpr float kDegrees = 57.29578f;
  // Absolute values fold the four quadrants into one, so a single band around 45 covers every
  // diagonal and the signs pick the quadrant afterwards. With a tolerance of 10, (-50, 60) gives
  // about 50.2 degrees and reads as UpLeft.
  const float angle = std::atan2(std::fabs(d.y), std::fabs(d.x)) * kDegrees;  // 0..90 in the quadrant
  if (std::fabs(angle - 45.0f) <= tolerance) {
    if (d.y > 0.0f) return d.x < 0.0f ? SwipeDirection::UpLeft : SwipeDirection::UpRight;
    return d.x < 0.0f ? SwipeDirection::DownLeft : SwipeDirection::DownRight;
  }
  if (angle > 45.0f) return d.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
  return d.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
}

bool SwipeDetector::StartsOnSurface(engine::Vec2 position) const {
  if (!surface) return true;
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (!events) return true;
  const engine::SceneObject* hit = events->Raycast(position);
  return hit == nullptr || hit == surface;
}

void SwipeDetector::Update() {
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (!in) return;
  const double now = GetTime().RealTime();
  for (const engine::PointerEvent& e : in->PointerEvents()) {
    switch (e.kind) {
      case engine::PointerEventKind::Down:
        if (tracking_ || !StartsOnSurface(e.position)) break;
        tracking_ = true;
        reported_ = false;
        pointerId_ = e.id;
        start_ = e.position;
        startTime_ = now;
        break;
      case engine::PointerEventKind::Move:
      case engine::PointerEventKind::Up: {
        if (!tracking_ || e.id != pointerId_) break;
        const engine::Vec2 d = e.position - start_;
        // The Up is measured too, so a quick flick that brings no Move still counts.
        if (!reported_ && now - startTime_ <= maxSeconds && d.Length() >= minDistance) {
          reported_ = true;
          OnSwipeDetected.Invoke(Classify(d, diagonalTolerance));
        }
        if (e.kind == engine::PointerEventKind::Up) tracking_ = false;
        break;
      }
    }
  }
}

}  // namespace packages
