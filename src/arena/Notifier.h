#pragma once
// The in-game kill and death notices. The notice panel arrives with its own
// work; until then a notice is only kept as the latest one, so the match and
// its tests can see what would be shown.
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace vorple {

class Notifier : public engine::SceneSingleton<Notifier> {
 public:
  enum class Kind { Crash, Smash };
  struct Notice {
    Kind kind = Kind::Crash;
    std::string characterName;
    std::string message;
    engine::Sprite first, second;
  };

  void Awake() override { RegisterInstance(); }

  void AddCrashMessage(std::string_view characterName, std::string_view message, const engine::Sprite& dead,
                       const engine::Sprite& killer) {
    Keep(Kind::Crash, characterName, message, dead, killer);
  }
  void AddSmashMessage(std::string_view characterName, std::string_view message, const engine::Sprite& dead,
                       const engine::Sprite& killer) {
    Keep(Kind::Smash, characterName, message, dead, killer);
  }

  int NoticeCount() const { return count_; }
  const Notice& LastNotice() const { return last_; }

 private:
  void Keep(Kind kind, std::string_view name, std::string_view message, const engine::Sprite& a,
            const engine::Sprite& b) {
    last_.kind = kind;
    last_.characterName.assign(name);
    last_.message.assign(message);
    last_.first = a;
    last_.second = b;
    ++count_;
  }
  Notice last_;
  int count_ = 0;
};

}  // namespace vorple
