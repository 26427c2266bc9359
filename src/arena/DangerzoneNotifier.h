#pragma once
// The arena-edge notice of the player's snake: a warning badge while it is
// in the warning band, and the seconds left while it is in the danger band.
// The snake drives it; the last notifier created is the one it reaches.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace vorple {

class DangerzoneNotifier : public engine::Component {
 public:
  enum class MessageType : int { None = 0, WarningZone = 1, DangerZone = 2 };

  static DangerzoneNotifier* Instance() { return instance_; }

  // Scene references.
  engine::SceneObject* WarningPopup = nullptr;
  engine::SceneObject* Countdown = nullptr;
  engine::SceneObject* WarningIcon = nullptr;
  engine::ui::Text* TimeCounter = nullptr;

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

  void ShowMessage(MessageType mType, float time);

  // The latest request, for the state dump and tests.
  MessageType Shown() const { return shown_; }
  float Time() const { return time_; }

 private:
  static inline DangerzoneNotifier* instance_ = nullptr;
  MessageType shown_ = MessageType::None;
  float time_ = 0.0f;
  char digits_[32] = {};
};

}  // namespace vorple
