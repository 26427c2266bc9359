#pragma once
// The warning and danger-zone label of the player's snake. The label arrives
// with the notices work; until then the latest request is kept so the match
// and its tests can see what would be shown.
#include "engine/core/Singleton.h"

namespace vorple {

class DangerzoneNotifier : public engine::SceneSingleton<DangerzoneNotifier> {
 public:
  enum class MessageType : int { None = 0, WarningZone = 1, DangerZone = 2 };

  void Awake() override { RegisterInstance(); }

  void ShowMessage(MessageType mType, float time) {
    shown_ = mType;
    time_ = time;
  }
  MessageType Shown() const { return shown_; }
  float Time() const { return time_; }

 private:
  MessageType shown_ = MessageType::None;
  float time_ = 0.0f;
};

}  // namespace vorple
