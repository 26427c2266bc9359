#include "arena/Notifier.h"

#include <fmt/args.h>
#include <fmt/format.h>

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

}  // namespace

void Notifier::Awake() {
  if (!RegisterInstance()) return;
  showing = false;
  const Values* v = Values::Instance();
  wfs = v ? v->NotifierWaitTime() : 2.0f;
}

void Notifier::OnDisable() {
  StopRoutine(routine_);
  messages.clear();
  if (animator && animator->HasState(kHide)) animator->Play(kHide, 0, 1.0f);
  showing = false;
}

void Notifier::AddAction(NotificationType type, std::string_view characterName, std::string_view message,
                         const engine::Sprite& dead, const engine::Sprite& killer) {
  NotificationData data;
  data.type = type;
  data.message.assign(message);
  // The template is scene text, not a format the code controls: a bad one
  // shows the bare name rather than stopping the match.
  try {
    data.secondMessage = fmt::format(fmt::runtime(characterNameTemplate), characterName);
  } catch (const fmt::format_error&) {
    data.secondMessage.assign(characterName);
  }
  data.firstCharSprite = dead;
  data.secondCharSprite = killer;
  AddMessage(std::move(data));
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
  NotificationData data;
  data.type = NotificationType::Single;
  data.message.assign(message);
  AddMessage(std::move(data));
}

void Notifier::AddMultipleMessage(std::string_view fMessage, std::string_view sMessage) {
  NotificationData data;
  data.type = NotificationType::Multiple;
  data.message.assign(fMessage);
  data.secondMessage.assign(sMessage);
  AddMessage(std::move(data));
}

void Notifier::AddMessage(NotificationData data) {
  last_ = data;
  ++count_;
  messages.push_back(std::move(data));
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
    if (messages.empty()) {
      if (animator && animator->HasState(kHide)) animator->Play(kHide, 0, 0.0f);
      showing = false;
      co_return;
    }
    const NotificationData data = std::move(messages.front());
    messages.pop_front();
    Layout(data);
    if (animator && animator->HasState(kShow)) animator->Play(kShow, 0, 0.0f);
    co_await engine::WaitForSeconds{wfs};
  }
}

}  // namespace vorple
