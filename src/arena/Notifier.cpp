#include "arena/Notifier.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/Values.h"

namespace vorple {

namespace {

void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(engine::ui::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// Deaths come in bursts; a ring this deep holds any burst a match makes
// (each notice stays up for seconds), and text this long holds any notice.
constexpr size_t kRingSize = 16;
constexpr size_t kTextCapacity = 96;

void Reserve(NotificationData& d) {
  d.message.reserve(kTextCapacity);
  d.secondMessage.reserve(kTextCapacity);
}

}  // namespace

Notifier::Notifier() : messages(kRingSize) {
  for (NotificationData& d : messages) Reserve(d);
  Reserve(current_);
  Reserve(last_);
}

void Notifier::Awake() {
  if (!RegisterInstance()) return;
  showing = false;
  const Values* v = Values::Instance();
  wfs = v ? v->NotifierWaitTime() : 2.0f;
  // The labels keep their room too, so the first long notice of a match does
  // not grow them mid-play.
  for (engine::ui::Text* t : {singleMessageText, firstMessageText, secondMessageText})
    if (t) t->text.reserve(kTextCapacity);
}

void Notifier::OnDisable() {
  StopRoutine(routine_);
  head_ = 0;
  queued_ = 0;
  if (animator && animator->HasState(kHide)) animator->Play(kHide, 0, 1.0f);
  showing = false;
}

void Notifier::AddAction(NotificationType type, std::string_view characterName, std::string_view message,
                         const engine::Sprite& dead, const engine::Sprite& killer) {
  NotificationData& data = NextSlot();
  data.type = type;
  data.message.assign(message);
  // The template is scene text, not a format the code controls: a bad one
  // shows the bare name rather than stopping the match.
  try {
    fmt::format_to(std::back_inserter(data.secondMessage), fmt::runtime(characterNameTemplate), characterName);
  } catch (const fmt::format_error&) {
    data.secondMessage.assign(characterName);
  }
  data.firstCharSprite = dead;
  data.secondCharSprite = killer;
  Commit();
}

void Notifier::AddSmashMessage(std::string_view characterName, std::string_view message, const engine::Sprite& dead,
                               const engine::Sprite& killer) {
  AddAction(NotificationType::Smash, characterName, message, dead, killer);
}

void Notifier::AddCrashMessage(std::string_view characterName, std::string_view message, const engine::Sprite& dead,
                               const engine::Sprite& killer) {
  AddAction(NotificationType::Crash, characterName, message, dead, killer);
}

void Notifier::AddMessage(std::string_view message) {
  NotificationData& data = NextSlot();
  data.type = NotificationType::Single;
  data.message.assign(message);
  Commit();
}

void Notifier::AddMultipleMessage(std::string_view fMessage, std::string_view sMessage) {
  NotificationData& data = NextSlot();
  data.type = NotificationType::Multiple;
  data.message.assign(fMessage);
  data.secondMessage.assign(sMessage);
  Commit();
}

void Notifier::AddMessage(NotificationData data) {
  NextSlot() = std::move(data);
  Commit();
}

NotificationData& Notifier::NextSlot() {
  if (queued_ == messages.size()) {
    // Full: unroll the ring so the queue starts at 0, then widen it.
    std::rotate(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(head_), messages.end());
    head_ = 0;
    messages.resize(messages.size() * 2);
    for (size_t i = queued_; i < messages.size(); ++i) Reserve(messages[i]);
  }
  NotificationData& d = messages[(head_ + queued_) % messages.size()];
  d.type = NotificationType::Single;
  d.message.clear();
  d.secondMessage.clear();
  d.firstCharSprite = {};
  d.secondCharSprite = {};
  return d;
}

void Notifier::Commit() {
  NotificationData& d = messages[(head_ + queued_) % messages.size()];
  last_ = d;
  ++count_;
  ++queued_;
  Show();
}

void Notifier::Show() {
  // A routine can only run on an active object; the notice waits otherwise.
  if (showing || !Object().ActiveInHierarchy()) return;
  routine_ = StartRoutine(Display());
}

void Notifier::Layout(const NotificationData& d) {
  switch (d.type) {
    case NotificationType::Single:
      SetActive(actionArea, false);
      SetActive(multipleMessage, false);
      SetActive(singleMessage, true);
      SetText(singleMessageText, d.message);
      break;
    case NotificationType::Multiple:
      SetActive(multipleMessage, true);
      SetActive(singleMessage, false);
      SetActive(actionArea, false);
      SetText(firstMessageText, d.message);
      SetText(secondMessageText, d.secondMessage);
      break;
    case NotificationType::Smash:
    case NotificationType::Crash:
      SetActive(multipleMessage, true);
      SetActive(singleMessage, false);
      SetActive(actionArea, true);
      if (actionImage) actionImage->sprite = d.type == NotificationType::Smash ? smashSprite : crashSprite;
      SetText(firstMessageText, d.message);
      SetText(secondMessageText, d.secondMessage);
      if (firstSkinImage) firstSkinImage->sprite = d.firstCharSprite;
      if (secondSkinImage) secondSkinImage->sprite = d.secondCharSprite;
      break;
  }
}

engine::Routine Notifier::Display() {
  showing = true;
  for (;;) {
    if (queued_ == 0) {
      if (animator && animator->HasState(kHide)) animator->Play(kHide, 0, 0.0f);
      showing = false;
      co_return;
    }
    // Swapping keeps both records' buffers for reuse.
    std::swap(current_, messages[head_]);
    head_ = (head_ + 1) % messages.size();
    --queued_;
    Layout(current_);
    if (animator && animator->HasState(kShow)) animator->Play(kShow, 0, 0.0f);
    co_await engine::WaitForSeconds{wfs};
  }
}

}  // namespace vorple
