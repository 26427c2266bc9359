/*
 * Implements on/off controls together with the group that makes them exclusive. A toggle asks its
 * group before turning off and tells it after turning on. The two hold plain pointers to each
 * other, so each destructor detaches itself from the other side.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  if (!on && group_ && !group_->CanTurnOff(*this)) return;
  isOn_ = on;
  ApplyGraphic();
  // The others go off, and their listeners hear it, before this toggle's own listeners hear that
  // it is on.
  if (on && group_) group_->NotifyOn(*this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (group_) {
    group_->Register(*this);
    // A toggle that joins while on takes over from the one already on.
    if (isOn_) group_->NotifyOn(*this, true);
    group_->EnsureValidState();
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Awake() { ApplyGraphic(); }
void Toggle::OnEnable() { ApplyGraphic(); }
void Toggle::OnDisable() { Selectable::OnDisable(); }

Toggle::~Toggle() {
  if (group_) group_->Unregister(*this);
}

void Toggle::ApplyGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff;
  // Lifted for the loop, since CanTurnOff would otherwise refuse the last toggle still on.
  allowSwitchOff = true;
  for (Toggle* t : toggles_) t->SetIsOn(false, notify);
  allowSwitchOff = allow;
}

ToggleGroup::~ToggleGroup() {
  // Keeps a toggle that outlives the group from calling Unregister on a destroyed object.
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Register(Toggle& t) {
  for (Toggle* x : toggles_)
    if (x == &t) return;
  toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  for (Toggle* t : toggles_) {
    if (t == &on || !t->IsOn()) continue;
    // Set directly, because SetIsOn would go through CanTurnOff.
    t->isOn_ = false;
    t->ApplyGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::CanTurnOff(const Toggle& t) const {
  if (allowSwitchOff) return true;
  for (const Toggle* x : toggles_)
    if (x != &t && x->IsOn()) return true;
  return false;
}

void ToggleGroup::EnsureValidState() {
  // Two toggles on (set up that way in the scene): the first one wins.
  Toggle* first = ActiveToggle();
  if (first) NotifyOn(*first, true);
}

}  // namespace engine::ui
