#pragma once
// The desktop's consent dialog: a full-window overlay, drawn and holding
// input as the ad player does, that asks once whether ads and analytics may
// use the player's data. "Allow" and "Don't allow" look and weigh the same,
// and there is no way out but one of them: Escape does nothing, no close
// button. Keys reach its two buttons through the scene's focus navigator
// (arrows, Tab, Enter or Space); nothing beneath sees a key while it is up.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Input;
class SceneObject;
namespace ui {
class Button;
class FocusScope;
}  // namespace ui
}  // namespace engine

namespace packages::sdk {

class ConsentDialog : public engine::Component {
 public:
  static constexpr const char* kTitle = "Your privacy";
  static constexpr const char* kAllow = "Allow";
  static constexpr const char* kDeny = "Don't allow";

  // (true: allowed)
  using Answer = std::function<void(bool)>;

  engine::Input* input = nullptr;  // null: the located one

  // Shows the dialog; false (and nothing shown) when it is already up.
  bool Present(Answer answer);
  bool IsShowing() const { return showing_; }
  // What the two buttons do.
  void Choose(bool allow);

  engine::ui::Button* AllowButton() const { return allow_; }
  engine::ui::Button* DenyButton() const { return deny_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Input* In() const;
  void HoldKeys();

  bool showing_ = false;
  Answer answer_;
  engine::SceneObject* panel_ = nullptr;
  engine::ui::FocusScope* scope_ = nullptr;
  engine::ui::Button* allow_ = nullptr;
  engine::ui::Button* deny_ = nullptr;
};

}  // namespace packages::sdk
