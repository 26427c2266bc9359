#pragma once
// Marks a subtree (a screen, an overlay) as one place for key focus: the
// control it focuses first and what Escape or the gamepad's B does there.
// While shown it is a candidate for the keys; the focus navigator gives them
// to the topmost one: a modal scope (an overlay: an ad, a prompt, a popup)
// before any other, and among equals the one shown last.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Selectable;

class FocusScope : public Component {
 public:
  Selectable* defaultControl = nullptr;  // focused when the scope takes the keys; null = the first control
  std::function<void()> onBack;          // Escape / B; empty = nothing
  bool takesFocus = true;                // false: arrows and Enter are left to the game (a match)
  bool modal = false;                    // an overlay: while shown, it alone takes the keys

  uint64_t ShownOrder() const { return shownOrder_; }

  void OnEnable() override;
  void OnDisable() override;
  ~FocusScope() override;

  // The scope that takes the keys in this scene now, or null.
  static FocusScope* Top(const Scene& scene);

 private:
  uint64_t shownOrder_ = 0;
};

}  // namespace engine::ui
