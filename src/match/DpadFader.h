#pragma once
// The on-screen controls give way to a player on keys or a gamepad: the
// first heading steered that way fades them out, and the first pointer press
// anywhere brings them back (a press on the pad itself still steers, since
// the pad keeps taking pointers while faded). Which pad shows is still the
// stored controller setting's choice; this only sets the groups' alpha.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Input;
}
namespace engine::ui {
class CanvasGroup;
}

namespace vorple {

class DesktopControls;

class DpadFader : public engine::Component {
 public:
  std::array<engine::ui::CanvasGroup*, 4> groups{};  // the pads and the boost button; null entries skipped
  const DesktopControls* controls = nullptr;
  engine::Input* input = nullptr;  // null: the located one
  float fadeSeconds = 0.25f;       // real time, so a paused match fades too

  void Update() override;
  float Alpha() const { return alpha_; }
  bool Hidden() const { return hidden_; }

 private:
  bool hidden_ = false;
  float alpha_ = 1.0f;
};

}  // namespace vorple
