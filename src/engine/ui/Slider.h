#pragma once
// A value between minValue and maxValue, shown by a fill rectangle stretched
// from the left to the value and a handle at the value. The player sets it by
// pressing or dragging along the slider's rectangle; code sets it with
// SetValue (a progress bar, the tutorial's playback position).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); listeners hear a change.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Awake() override { ApplyVisuals(); }

 private:
  void SetFromPointer(Vec2 screen);
  void ApplyVisuals();
  float value_ = 0.0f;
};

}  // namespace engine::ui
