/*
 * Turns pointer callbacks into one held direction and announces its changes. Start and OnEnable
 * run MeasureScreen before SetCenterPosition, because the centre is built from the measured scale
 * and screen size. Take then claims the pad for a pointer, drags from that pointer are re-read
 * through DirectionAt, and Release gives the pad up; these three all go through ChangeDirection,
 * which updates the picture and raises the event.
 */
#include "match/JoystickDPad.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vorple {

void JoystickDPad::MeasureScreen() {
  const engine::ui::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  if (!root) return;
  screenSize = root->ScreenSize();
  const engine::Vec2 size = root->CanvasSize();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // The height ratio decides, e.g. 1080 pixels over 720 units gives 1.5; the width ratio is used
  // only when the heights are equal.
  scale = screenSize.y != size.y ? screenSize.y / size.y : screenSize.x / size.x;
}

void JoystickDPad::Start() {
  MeasureScreen();
  direction = DPadDirection::None;
  SetCenterPosition();
}

void JoystickDPad::OnEnable() {
  if (image) {
    image->sprite = defaultSprite;
    image->rotation = 0.0f;
  }
  direction = DPadDirection::None;
  pointerId = -1;
  // The window may have been resized since the last match.
  MeasureScreen();
  SetCenterPosition();
}

void JoystickDPad::OnDisable() {
  // Set directly, not through ChangeDirection, so disabling the pad raises no event.
  direction = DPadDirection::None;
  pointerId = -1;
}

void JoystickDPad::SetCenterPosition() {
  if (!parentRect) return;
  const engine::Vec2 holder = parentRect->anchoredPosition;
  switch (dpadPosition) {
    case DPadPosition::Left: {
      const engine::Vec2 size = parentRect->Size();
      centerPos = (holder + size * 0.5f) * scale * parentRect->LocalScale().x;
      break;
    }
    case DPadPosition::Right: {
      const engine::Vec2 pad = rectTransform ? rectTransform->Size() : engine::Vec2{};
      // The holder's x counts from the right edge: x -50, pad width 200 and scale 1.5 give -225,
      // which a 1920-pixel screen turns into 1695.
      centerPos = engine::Vec2{holder.x - pad.x * 0.5f, holder.y + pad.y * 0.5f} * scale;
      centerPos.x += screenSize.x;
      break;
    }
    case DPadPosition::Dynamic:
      threshold = 1.0f;
      // A snapshot: if the holder moves later, this must run again.
      centerPos = holder * scale;
      break;
  }
}

DPadDirection JoystickDPad::DirectionAt(engine::Vec2 centre, float threshold, engine::Vec2 p, DPadDirection current) {
  const engine::Vec2 d = p - centre;
  if (d.Length() <= threshold || (d.x == 0.0f && d.y == 0.0f)) return DPadDirection::None;
  const engine::Vec2 n = d.Normalized();
  // An offset of (3, 4) normalises to (0.6, 0.8) and presses Up; an exact diagonal gives about
  // 0.707 on both axes, fits no wedge and keeps `current`.
  const bool narrowX = n.x > -0.7f && n.x < 0.7f, narrowY = n.y > -0.7f && n.y < 0.7f;
  if (n.y > 0.7f && narrowX) return DPadDirection::Up;
  if (n.y < -0.7f && narrowX) return DPadDirection::Down;
  if (n.x > 0.7f && narrowY) return DPadDirection::Right;
  if (n.x < -0.7f && narrowY) return DPadDirection::Left;
  return current;
}

void JoystickDPad::Take(engine::ui::PointerEventData& e) {
  pointerId = e.pointerId;
  e.pointerDrag = &Object();
  ChangeDirection(DirectionAt(centerPos, threshold, e.position, direction));
}

void JoystickDPad::Release() {
  pointerId = -1;
  // Must precede the deactivation: once OnDisable has set None, ChangeDirection would see no
  // change and raise nothing.
  ChangeDirection(DPadDirection::None);
  if (dpadPosition == DPadPosition::Dynamic && parentRect) parentRect->Object().SetActive(false);
}

void JoystickDPad::OnPointerEnter(engine::ui::PointerEventData& e) {
  // A mouse hovering over the pad is no thumb on it: only a press counts.
  if (pointerId != -1 || !e.pressed) return;
  if (direction == DPadDirection::None) Take(e);
}

void JoystickDPad::OnPointerDown(engine::ui::PointerEventData& e) {
  // A touch enters and presses at once; a mouse that already hovers only
  // presses, so the press takes the pad as an entering finger would.
  if (pointerId == -1 && direction == DPadDirection::None) Take(e);
}

void JoystickDPad::OnPointerUp(engine::ui::PointerEventData& e) {
  // A mouse released without a drag neither exits nor ends a drag.
  if (e.pointerId == pointerId && !e.dragging) Release();
}

void JoystickDPad::OnDrag(engine::ui::PointerEventData& e) {
  if (e.pointerId != pointerId) return;
  ChangeDirection(DirectionAt(centerPos, threshold, e.position, direction));
}

void JoystickDPad::OnEndDrag(engine::ui::PointerEventData& e) {
  if (e.pointerId == pointerId) Release();
}

void JoystickDPad::OnPointerExit(engine::ui::PointerEventData& e) {
  // A dragging thumb may slide off the pad and keep steering; OnEndDrag releases it.
  if (e.pointerId == pointerId && !e.dragging) Release();
}

void JoystickDPad::ChangeDirection(DPadDirection dir) {
  if (dir == direction) return;
  if (image) {
    if (dir == DPadDirection::None) {
      image->sprite = defaultSprite;
      image->rotation = 0.0f;
    } else {
      // Indexed by DPadDirection's values, so the order must match; None has no entry and is
      // handled above.
      static constexpr float kAngles[] = {0.0f, -90.0f, 180.0f, 90.0f};
      image->sprite = upSprite;
      image->rotation = kAngles[static_cast<int>(dir)];
    }
  }
  // Stored before the event, so a listener calling Direction() reads the new value.
  direction = dir;
  OnDPadDirectionChanged.Invoke(dir);
}

}  // namespace vorple
