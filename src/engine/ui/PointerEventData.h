#pragma once
// What a pointer handler is told: which pointer, where it is, how far it moved
// since its last event, where it was pressed and what it is over.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels, y up
  Vec2 delta;          // movement since this pointer's last event
  Vec2 pressPosition;  // where the current press began
  bool pressed = false;   // down now (a hovering mouse is not)
  bool dragging = false;
  bool eligibleForClick = false;
  SceneObject* pointerEnter = nullptr;  // deepest object under the pointer
  SceneObject* pointerPress = nullptr;  // object that took the press (down or click handler)
  SceneObject* pointerDrag = nullptr;   // object that takes the drag
  SceneObject* pressRaycast = nullptr;  // what was under the pointer at the press
};

}  // namespace engine::ui
