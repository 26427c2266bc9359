#include "match/DynamicJoystickDPad.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "match/JoystickDPad.h"

namespace vorple {

void DynamicJoystickDPad::OnPointerDown(engine::ui::PointerEventData& e) {
  if (!dpad || dpad->PointerId() != -1 || !dpad->parentRect) return;
  dpad->dpadPosition = DPadPosition::Dynamic;
  engine::ui::RectTransform& holder = *dpad->parentRect;
  // The holder is anchored at the canvas's bottom-left corner, so its
  // anchored position in canvas units is the pointer's pixels over the scale
  // (measured now: the pad may never have been shown in this window size).
  dpad->MeasureScreen();
  const float scale = dpad->scale > 0.0f ? dpad->scale : 1.0f;
  holder.anchoredPosition = e.position / scale;
  holder.Object().SetActive(true);
}

void DynamicJoystickDPad::OnDisable() {
  if (dpad && dpad->parentRect) dpad->parentRect->Object().SetActive(false);
}

}  // namespace vorple
