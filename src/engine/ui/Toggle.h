#pragma once
// An on/off control. In a ToggleGroup, turning one toggle on turns the others
// off, and (unless the group allows switching off) clicking the one that is on
// keeps it on. `graphic` (a check mark) is shown exactly while the toggle is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  Graphic* graphic = nullptr;

  bool IsOn() const { return isOn_; }
  // Sets the state; listeners hear it only when it changed and notify is set.
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_; }

  void OnPointerClick(PointerEventData&) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Toggle() override;

 private:
  friend class ToggleGroup;
  void ApplyGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine::ui
