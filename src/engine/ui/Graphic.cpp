/*
 * Hit tests against the RectTransform's screen rectangle; without one nothing hits, and
 * raycastTarget is not consulted here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const { return Object().GetComponent<RectTransform>(); }

bool Graphic::Raycast(Vec2 screen) const {
  const RectTransform* rt = GetRectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine::ui
