#pragma once
// The surface of the "wherever the thumb lands" layout: a press on it moves
// the d-pad's holder under the pointer and shows it; the pad, activated
// there, centres itself on that point.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace vorple {

class JoystickDPad;

class DynamicJoystickDPad : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  JoystickDPad* dpad = nullptr;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace vorple
