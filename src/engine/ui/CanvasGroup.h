#pragma once
// Fades and gates a whole subtree: alpha multiplies down the tree; a
// non-interactable group makes every control below it ignore input; a group
// that does not block raycasts lets pointers pass through its graphics to
// whatever lies beneath. Groups combine with the groups above them unless
// ignoreParentGroups is set.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// What the groups from an object up to its canvas add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The state of a child whose own object carries `group` (may be null).
  GroupState Combine(const CanvasGroup* group) const;
  // Walks up from the object; for one-off queries (a control's click).
  static GroupState Of(const SceneObject& object);
};

}  // namespace engine::ui
