/*
 * Folds the group settings above an object into one state; an absent or disabled group passes the
 * inherited state on unchanged.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GroupState GroupState::Combine(const CanvasGroup* group) const {
  if (!group || !group->Enabled()) return *this;
  if (group->ignoreParentGroups) return {group->alpha, group->interactable, group->blocksRaycasts};
  return {alpha * group->alpha, interactable && group->interactable, blocksRaycasts && group->blocksRaycasts};
}

GroupState GroupState::Of(const SceneObject& object) {
  // Ancestors are resolved first, so two nested groups of alpha 0.5 give 0.25.
  const GroupState above = object.Parent() ? Of(*object.Parent()) : GroupState{};
  const auto* rt = object.GetComponent<RectTransform>();
  return above.Combine(rt ? rt->Parts().group : object.GetComponent<CanvasGroup>());
}

}  // namespace engine::ui
