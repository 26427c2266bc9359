#pragma once
// Keeps at most one of its toggles on (exactly one, unless allowSwitchOff).
// Toggles join when they are given the group and leave when destroyed.
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& Toggles() const { return toggles_; }

  ~ToggleGroup() override;

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  // A toggle turned on: the others go off.
  void NotifyOn(Toggle& t, bool notify);
  // May this toggle turn off? Not when it is the group's only one on.
  bool CanTurnOff(const Toggle& t) const;
  // A toggle joined or came back while another is on: keep one on.
  void EnsureValidState();

  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
