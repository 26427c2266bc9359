/*
 * Decides when to ask for a store rating, runs the panel's show and hide clips and keeps the
 * answer in the preferences store. The handlers save a status, and for some answers a session and
 * date, which CanShowRate reads back to decide whether the prompt returns. BuildRatePanel fills
 * the scene pointers and Awake then writes the labels and attaches the click listeners, so the
 * panel has to be built before Awake runs.
 */
#include "screens/RatePopup.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <tuple>

#include "engine/core/UtcDateText.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/ArtNames.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "screens/AnalyticUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "screens/Utils.h"

namespace vorple {

namespace {

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }

using Status = RatePopup::RatePopupStatus;

// These strings are the saved form of the status: RateStatus matches against them, so renaming one
// turns answers already stored into unknown ones.
const char* Name(Status s) {
  switch (s) {
    case Status::None: return "None";
    case Status::Showed: return "Showed";
    case Status::Remind: return "Remind";
    case Status::Ignore: return "Ignore";
  }
  return "None";
}

// (year, month, day) of "M/d/yyyy", or false.
bool ParseDate(const std::string& text, std::tuple<int, int, int>& out) {
  int m = 0, d = 0, y = 0;
  char tail = 0;
  // The trailing %c catches text after the year: "3/7/2024" yields 3 conversions and passes,
  // "3/7/2024 x" yields 4 and "3/7" yields 2, both refused.
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &m, &d, &y, &tail) != 3) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return false;
  // Year first, so that comparing tuples compares dates: (2023, 12, 31) sorts before (2024, 1, 1).
  out = {y, m, d};
  return true;
}

}  // namespace

std::string TodayText() {
  using namespace std::chrono;
  const year_month_day today{floor<days>(engine::CurrentUtc())};
  return fmt::format("{}/{}/{}", static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()),
                     static_cast<int>(today.year()));
}

RatePopup::RatePopupStatus RatePopup::RateStatus() {
  const std::string stored = Store().GetString(kRateStatusKey, "None");
  for (Status s : {Status::None, Status::Showed, Status::Remind, Status::Ignore})
    if (stored == Name(s)) return s;
  engine::Log::Warning("RatePopup: unknown RateStatus '{}', read as Ignore", stored);
  return Status::Ignore;
}

void RatePopup::SetRateStatus(RatePopupStatus status) { Store().SetString(kRateStatusKey, Name(status)); }
int RatePopup::RateSessionCount() { return Store().GetInt(kRateSessionCountKey, 0); }
void RatePopup::SetRateSessionCount(int session) { Store().SetInt(kRateSessionCountKey, session); }
// With no date stored, today stands in, and the strict comparison in CanShowRate then holds the
// prompt back.
std::string RatePopup::RemindDate() { return Store().GetString(kRemindDateKey, TodayText()); }

void RatePopup::Awake() {
  // A refused registration leaves this copy without label text or listeners.
  if (!RegisterInstance()) return;
  if (titleText) titleText->text = title;
  if (messageText) messageText->text = message;
  if (rateText) rateText->text = rate;
  if (laterText) laterText->text = later;
  if (noText) noText->text = no;
  if (rateButton) rateButton->onClick.AddListener([this] { Handle_RateButtonClick(); });
  if (laterButton) laterButton->onClick.AddListener([this] { Handle_LaterButtonClick(); });
  if (noButton) noButton->onClick.AddListener([this] { Handle_NoButtonClick(); });
  if (rateButtonAtMenu) rateButtonAtMenu->onClick.AddListener([this] { Handle_RateButtonAtMenuClick(); });
}

void RatePopup::ShowPopup() {
  if (panel) panel->SetActive(true);
  if (m_Anim) m_Anim->Play(kShowState, 0, 0.0f);
}

void RatePopup::HidePopup() {
  if (m_Anim) m_Anim->Play(kHideState, 0, 0.0f);
  StartRoutine(HideRoutine());
}

// Polls at the end of each frame until the clip has run its full length, then switches the panel
// off; doing that at once would cut the clip. Without an animator the panel goes at the first
// frame end.
engine::Routine RatePopup::HideRoutine() {
  for (;;) {
    co_await engine::EndOfFrame{};
    if (!m_Anim || m_Anim->GetCurrentStateInfo(0).normalizedTime >= 1.0f) {
      if (panel) panel->SetActive(false);
      co_return;
    }
  }
}

// A status of None is enough for yes, and Showed or Ignore for no. Remind has to pass the session,
// match length and date checks in turn.
bool RatePopup::CanShowRate() const {
  const Status status = RateStatus();
  if (status == Status::None) return true;
  if (status != Status::Remind) return false;
  const RatePopupValues& rule = Values::Ref().LaterRate();
  // With afterSession at 3 and Later pressed in session 4, session 6 gives 2 and is refused, while
  // session 7 gives 3 and passes.
  if (Utils::SessionCount() - RateSessionCount() < rule.afterSession) return false;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->GameLength() < rule.minGameTime) return false;
  std::tuple<int, int, int> today, remind;
  if (!ParseDate(TodayText(), today)) return false;
  const std::string stored = RemindDate();
  // An unreadable date counts as due, so a damaged entry does not silence the prompt; pressing
  // Later then writes a readable one.
  if (!ParseDate(stored, remind)) {
    engine::Log::Warning("RatePopup: RemindDate '{}' is not a date; reminding now", stored);
    return true;
  }
  // Strictly later: on the day Later was pressed the answer stays no.
  return today > remind;
}

namespace {

// Without a rating system this does nothing; both callers have stored Showed by then, so
// CanShowRate refuses either way.
void Rate() {
  if (Quillmoor::TransportLayer::IRatingSystem* rating = Quillmoor::TransportLayer::TransportLayer::RatingSystem) rating->Rate();
}

}  // namespace

void RatePopup::Handle_RateButtonClick() {
  SetRateStatus(Status::Showed);
  AnalyticUtility::SendEvent("UI_Button_RateAppPopup_Yes");
  AnalyticUtility::LogUI_ButtonEvent("RateAppPopup", "Yes");
  AnalyticUtility::SetRateUserProperty("Yes");
  Rate();
  HidePopup();
}

// Status, date and session are saved together because CanShowRate checks all three for a reminder.
// Back lands here too, so Escape postpones.
void RatePopup::Handle_LaterButtonClick() {
  SetRateStatus(Status::Remind);
  Store().SetString(kRemindDateKey, TodayText());
  SetRateSessionCount(Utils::SessionCount());
  AnalyticUtility::SendEvent("UI_Button_RateAppPopup_Later");
  AnalyticUtility::LogUI_ButtonEvent("RateAppPopup", "Later");
  AnalyticUtility::SetRateUserProperty("Later");
  HidePopup();
}

void RatePopup::Handle_NoButtonClick() {
  SetRateStatus(Status::Ignore);
  SetRateSessionCount(Utils::SessionCount());
  AnalyticUtility::SendEvent("UI_Button_RateAppPopup_No");
  AnalyticUtility::LogUI_ButtonEvent("RateAppPopup", "No");
  AnalyticUtility::SetRateUserProperty("No");
  HidePopup();
}

// Stores Showed as the popup's own button does, so rating from the menu also stops the prompt.
void RatePopup::Handle_RateButtonAtMenuClick() {
  SetRateStatus(Status::Showed);
  Rate();
  AnalyticUtility::SendEvent("UI_Button_MainMenu_RateApp");
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "RateApp");
  AnalyticUtility::SetRateUserProperty("Yes");
  if (rateButtonAtMenu) rateButtonAtMenu->Object().SetActive(false);
}

void BuildRatePanel(engine::Scene& scene, engine::SceneObject& parent, RatePopup& popup) {
  namespace ui = engine::ui;
  engine::Sprite plain;
  plain.texture = art::kPlain;
  engine::SceneObject& root = ui::CreateRect(scene, "RatePanel", &parent, ui::RectLayout::Fill()).Object();
  popup.panel = &root;
  ui::CreateImage(scene, "Backdrop", &root, ui::RectLayout::Fill(), plain, {0, 0, 0, 0.6f});
  ui::RectTransform& card = ui::CreateRect(scene, "Card", &root, ui::RectLayout::At({0.5f, 0.5f}, {}, {960, 620}));
  ui::CreateImage(scene, "Panel", &card.Object(), ui::RectLayout::Fill(), plain, {0.08f, 0.1f, 0.17f, 0.97f})
      .raycastTarget = false;
  popup.titleText = &ui::CreateText(scene, "Title", &card.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 90}}, "", 60);
  popup.messageText =
      &ui::CreateText(scene, "Message", &card.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-120, 120}}, "", 40);
  popup.messageText->wrap = true;
  const auto button = [&](const char* name, float y, engine::Color color, ui::Button*& out, ui::Text*& label) {
    out = &ui::CreateButton(scene, name, &card.Object(), ui::RectLayout::At({0.5f, 0}, {0, y}, {480, 96}), plain);
    // Relies on CreateButton putting an Image on the button's own object.
    out->Object().GetComponent<ui::Image>()->color = color;
    label = &ui::CreateText(scene, "Label", &out->Object(), ui::RectLayout::Fill(), "", 44);
    label->raycastTarget = false;
  };
  button("RateButton", 250, {0.2f, 0.72f, 0.35f, 1}, popup.rateButton, popup.rateText);
  button("LaterButton", 140, {0.3f, 0.34f, 0.42f, 1}, popup.laterButton, popup.laterText);
  button("NoButton", 40, {1, 1, 1, 0}, popup.noButton, popup.noText);

  // The animator sits on the card, not the root, so the scaling leaves the backdrop at full size.
  auto& animator = card.Object().AddComponent<ui::Animator>();
  // On unscaled time a time scale of zero cannot stall the hide clip and leave HideRoutine
  // waiting.
  animator.unscaledTime = true;
  engine::SceneObject& cardObject = card.Object();
  ui::AnimationClip show(0.25f);
  show.Tween([&cardObject](engine::Vec2 s) { cardObject.transform.localScale = s; }, engine::Vec2{0.7f, 0.7f},
             engine::Vec2{1, 1}, ui::Ease::OutBack);
  animator.AddState(RatePopup::kShowState, std::move(show));
  ui::AnimationClip hide(0.2f);
  hide.Tween([&cardObject](engine::Vec2 s) { cardObject.transform.localScale = s; }, engine::Vec2{1, 1},
             engine::Vec2{0.7f, 0.7f});
  animator.AddState(RatePopup::kHideState, std::move(hide));
  popup.m_Anim = &animator;
  root.SetActive(false);
}

}  // namespace vorple
