#pragma once
// Keyboard and gamepad focus over the controls of one screen: arrows (or the
// d-pad) move to the nearest control in that direction, Tab to the next in
// reading order, and activating a control runs the same click a tap would.
// A frame drawn over the focused control shows where the focus is. It looks
// only at controls that are shown and interactable under its root, so a
// hidden page or a covered screen is never reached.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Selectable;
}

namespace vorple {

class KeyFocus {
 public:
  // The frame object is reparented onto each focused control.
  explicit KeyFocus(engine::SceneObject* frame = nullptr) : frame_(frame) {}

  engine::ui::Selectable* Current() const;
  // Focus `target` (null clears it).
  void Set(engine::ui::Selectable* target);
  // Moves toward `direction` (screen space, y up) among the controls under
  // `root`; with no focus yet, takes `fallback` or the first control.
  void Move(engine::SceneObject& root, engine::Vec2 direction, engine::ui::Selectable* fallback = nullptr);
  // The next control in reading order (top row first, left to right).
  void Next(engine::SceneObject& root, engine::ui::Selectable* fallback = nullptr);
  // Clicks a button, switches a toggle on. False when nothing is focused.
  bool Activate();
  // Drops a focus that left the root or can no longer be used.
  void Validate(engine::SceneObject& root);

  static bool Usable(const engine::ui::Selectable& s);

 private:
  // With no focus yet: takes the fallback or the first control, and says so.
  bool Start(engine::SceneObject& root, const std::vector<engine::ui::Selectable*>& all,
             engine::ui::Selectable* fallback);

  engine::ui::Selectable* current_ = nullptr;
  engine::SceneObject* frame_ = nullptr;
};

}  // namespace vorple
