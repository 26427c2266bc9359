#pragma once
// The in-match kill and death notices: who the player smashed or killed, or
// who got the player, with both snakes' pictures and an icon for the kind of
// death. Notices are queued and shown one at a time, each for the tuning's
// NotifierWaitTime seconds, in arrival order; the panel hides only once the
// queue has run dry.
//
// The display routine belongs to the notifier's object (on the match
// screen), so it stops while that screen is hidden: the queue is then
// dropped and the panel hidden at once, and the next notice starts afresh.
// A notice sent while the object is inactive waits in the queue and is shown
// after the next one sent while it is active.
//
// Notices arrive at deaths, in the middle of play, so the queue is a ring of
// records whose strings keep their capacity: queueing, showing and
// formatting a notice reuse them instead of reaching for the heap.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

enum class NotificationType : int { Single = 0, Multiple = 1, Smash = 2, Crash = 3 };

struct NotificationData {
  NotificationType type = NotificationType::Single;
  std::string message;
  std::string secondMessage;    // Multiple and the kill notices
  engine::Sprite firstCharSprite, secondCharSprite;  // the kill notices
};
// The record kinds of the notices share one layout: a Multiple notice is a
// NotificationData with a second line, a kill notice one with pictures.
using MultipleNotificationData = NotificationData;
using ActionNotificationData = NotificationData;

class Notifier : public engine::SceneSingleton<Notifier> {
 public:
  static constexpr std::string_view kShow = "Show";
  static constexpr std::string_view kHide = "Hide";

  // Scene references.
  engine::ui::Animator* animator = nullptr;
  engine::SceneObject* singleMessage = nullptr;
  engine::ui::Text* singleMessageText = nullptr;
  engine::SceneObject* multipleMessage = nullptr;
  engine::ui::Text* firstMessageText = nullptr;
  engine::ui::Text* secondMessageText = nullptr;
  engine::SceneObject* actionArea = nullptr;
  engine::ui::Image* actionImage = nullptr;
  engine::ui::Image* firstSkinImage = nullptr;
  engine::ui::Image* secondSkinImage = nullptr;
  engine::Sprite smashSprite, crashSprite;
  // The other snake's name, red and between double quotes.
  std::string characterNameTemplate = "\"<color=\"red\">{0}</color>\"";

  Notifier();

  void Awake() override;
  void OnDisable() override;

  void AddSmashMessage(std::string_view characterName, std::string_view message, const engine::Sprite& dead,
                       const engine::Sprite& killer);
  void AddCrashMessage(std::string_view characterName, std::string_view message, const engine::Sprite& dead,
                       const engine::Sprite& killer);
  void AddMessage(std::string_view message);
  void AddMultipleMessage(std::string_view fMessage, std::string_view sMessage);
  void AddMessage(NotificationData data);
  void Show();

  bool Showing() const { return showing; }
  size_t QueuedCount() const { return queued_; }
  // Notices received since creation, and the latest one (for the state dump
  // and tests that only care what the match sent).
  int NoticeCount() const { return count_; }
  const NotificationData& LastNotice() const { return last_; }

 private:
  void AddAction(NotificationType type, std::string_view characterName, std::string_view message,
                 const engine::Sprite& dead, const engine::Sprite& killer);
  void Layout(const NotificationData& data);
  engine::Routine Display();
  // The ring's next free record, emptied, for the caller to fill; Commit()
  // queues it and shows it.
  NotificationData& NextSlot();
  void Commit();

  // Ring of queued notices: queued_ records from head_ on. Grows (the one
  // allocation left) only if more notices are waiting than it ever held.
  std::vector<NotificationData> messages;
  size_t head_ = 0;
  size_t queued_ = 0;
  NotificationData current_;  // the notice on screen; swapped out of the ring
  bool showing = false;
  float wfs = 0.0f;  // seconds each notice stays up
  engine::RoutineHandle routine_;
  NotificationData last_;
  int count_ = 0;
};

}  // namespace vorple
