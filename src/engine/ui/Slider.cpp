/*
 * Keeps a slider's value in range and mirrors it in the anchors of the fill and handle. Pointer
 * input becomes a fraction of the screen rectangle's width, and both it and code go through
 * SetValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetValue(float value, bool notify) {
  // std::clamp needs ordered bounds, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through clamp and, being unequal to itself, count as a change every time.
  if (std::isnan(value)) value = lo;
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  const bool changed = value != value_;
  value_ = value;
  ApplyVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  // Equal ends would divide by zero. A reversed range works: 7.5 between 10 and 0 gives -2.5 / -10
  // = 0.25.
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(Lerp(minValue, maxValue, t), notify); }

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  const RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  if (r.width <= 0.0f) return;
  SetNormalizedValue((screen.x - r.x) / r.width);
}

void Slider::ApplyVisuals() {
  const float t = NormalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0.0f, fillRect->anchorMin.y};
    fillRect->anchorMax = {t, fillRect->anchorMax.y};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, handleRect->anchorMin.y};
    handleRect->anchorMax = {t, handleRect->anchorMax.y};
  }
}

}  // namespace engine::ui
