/*
 * Follows one pointer from press to release and turns its drag into a direction. OnPointerDown
 * claims the pointer and fixes the origin, OnDrag reports changed values, and OnPointerUp or
 * OnDisable frees it. A negative pointerId_ means no press is held.
 */
#include "packages/input/TouchPad.h"

#include <cmath>

namespace packages {

engine::Vec2 TouchPad::ValueFor(engine::Vec2 from, engine::Vec2 to) const {
  const engine::Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= deadZone || radius <= 0.0f) return {};
  // With a radius of 120, a 60 pixel drag has length 0.5 and a 240 pixel drag is cut to 1.
  const float k = length > radius ? 1.0f / length : 1.0f / radius;
  return {d.x * k, d.y * k};
}

void TouchPad::OnPointerDown(engine::ui::PointerEventData& e) {
  if (pointerId_ >= 0) return;
  pointerId_ = e.pointerId;
  pressPosition_ = e.position;
  value_ = {};
  PressDownEvent.Invoke();
}

void TouchPad::OnDrag(engine::ui::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  const engine::Vec2 v = ValueFor(pressPosition_, e.position);
  if (v.x == value_.x && v.y == value_.y) return;
  value_ = v;
  ValueChangedEvent.Invoke(v);
}

void TouchPad::OnPointerUp(engine::ui::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  // Cleared before the event, so listeners already read Pressed() as false.
  pointerId_ = -1;
  value_ = {};
  PressUpEvent.Invoke();
}

void TouchPad::OnDisable() {
  // A press cut short by hiding the surface still ends for the listeners.
  if (pointerId_ < 0) return;
  pointerId_ = -1;
  value_ = {};
  PressUpEvent.Invoke();
}

}  // namespace packages
