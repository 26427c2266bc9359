/*
 * Combines a control's own flags with its canvas groups to decide whether it responds and which
 * tint it shows.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupState::Of(Object()).interactable;
}

Color Selectable::CurrentTint() const { return TintFor(GroupState::Of(Object()).interactable); }

Color Selectable::TintFor(bool groupsInteractable) const {
  // The order sets the priority: disabled beats pressed, and a control both pressed and hovered
  // shows the pressed colour.
  if (!(interactable && IsActiveAndEnabled() && groupsInteractable)) return colors.disabled;
  if (pressed_) return colors.pressed;
  if (hovered_) return colors.highlighted;
  return colors.normal;
}

}  // namespace engine::ui
