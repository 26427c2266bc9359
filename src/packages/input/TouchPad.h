#pragma once
// A touch-pad control: an invisible surface (a UI rectangle with a graphic
// that catches pointers) that reports a press, the drag's direction while it
// is held and the release. The value is the drag from the press point in
// units of `radius` pixels, at most 1 long, and (0, 0) inside `deadZone`
// pixels, so a resting finger reports no direction.
//
// The event system gives the surface only the pointers that land on it and
// not on a control drawn above it (the on-screen d-pad), and only one pointer
// at a time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace packages {

class TouchPad : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler {
 public:
  float radius = 120.0f;   // pixels of drag for a value of length 1
  float deadZone = 24.0f;  // pixels of drag that still read as (0, 0)

  engine::ui::UiEvent<engine::Vec2> ValueChangedEvent;
  engine::ui::UiEvent<> PressDownEvent;
  engine::ui::UiEvent<> PressUpEvent;

  bool Pressed() const { return pointerId_ >= 0; }
  engine::Vec2 Value() const { return value_; }
  // The value a drag from `from` to `to` reads as.
  engine::Vec2 ValueFor(engine::Vec2 from, engine::Vec2 to) const;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override { OnDrag(e); }
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnDisable() override;

 private:
  int pointerId_ = -1;
  engine::Vec2 pressPosition_;
  engine::Vec2 value_;
};

}  // namespace packages
