/*
 * Drives the popup that trades rewarded ads for progress toward a skin. Activating it makes
 * OnEnable choose between the watch button, the no-video message and a countdown. A reward leads
 * to PaidOut, which saves the count and the window's start, then either closes in favour of the
 * congratulations screen or switches to the countdown. Update ticks that countdown and clears the
 * stored start when the window ends.
 */
#include "screens/RewardedSkinPopup.h"

#include <fmt/format.h>

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "progression/SkinCollection.h"
#include "screens/AnalyticUtility.h"
#include "screens/SkinItem.h"
#include "screens/UIScreenController.h"

namespace vorple {
namespace {

using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
  if (c) c->Object().SetActive(shown);
}

// Stored to mean that no window is running, and also the default for a missing key, so both read
// the same.
constexpr const char* kNone = "None";

}  // namespace

int RewardedSkinPopup::RewardedSkinCounter(int index) {
  // The key is the prefix plus the index, such as RewardedSkinCounter3. Progress therefore follows
  // the index, and renumbering skins would hand it to another one.
  return Store().GetInt(fmt::format("{}{}", RewardedSkinKeys::CounterPrefix, index), 0);
}
void RewardedSkinPopup::SetRewardedSkinCounter(int index, int value) {
  Store().SetInt(fmt::format("{}{}", RewardedSkinKeys::CounterPrefix, index), value);
}
std::string RewardedSkinPopup::RewardedSkinCountdown(int index) {
  return Store().GetString(fmt::format("{}{}", RewardedSkinKeys::CountdownPrefix, index), kNone);
}
void RewardedSkinPopup::SetRewardedSkinCountdown(int index, const std::string& value) {
  Store().SetString(fmt::format("{}{}", RewardedSkinKeys::CountdownPrefix, index), value);
}

void RewardedSkinPopup::Awake() {
  if (watchButtonIcon)
    if (const GameManager* gm = GameManager::Instance()) watchButtonIcon->sprite = gm->GetAdButtonSprite(false);
  if (CloseButton) CloseButton->onClick.AddListener([this] { Handle_CloseClick(); });
  if (WatchAdButton) WatchAdButton->onClick.AddListener([this] { Handle_WatchClick(); });
  // A snapshot of raw pointers, taken once: nodes added under the parent later are not in it, and
  // those listed must outlive their use in ReShowSiblings.
  ParentsChild.clear();
  if (engine::SceneObject* parent = Object().Parent()) {
    // Every node under the parent, inactive ones too.
    std::vector<engine::SceneObject*> stack(parent->Children().begin(), parent->Children().end());
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      ParentsChild.push_back(o);
      for (engine::SceneObject* c : o->Children()) stack.push_back(c);
    }
  }
}

void RewardedSkinPopup::ShowScreen(SkinItem* skin) {
  if (!skin) return;
  SkinObject& s = skin->GetSkinObject();
  if (skinHead) skinHead->sprite = s.skinSprites.headSprite;
  if (skinTail) skinTail->sprite = s.skinSprites.tailSprite;
  // These fields are set before the object is activated, because OnEnable builds its store keys
  // and event names from them.
  skinIndex = skin->skinIndex;
  skinLimit = s.limit;
  timeLimit = s.watchAgainHourLimit;
  skinName = s.name;
  if (ConditionRemaining)
    ConditionRemaining->text = fmt::format("({0}/{1})", RewardedSkinCounter(skinIndex), skinLimit);
  if (Object().ActiveSelf()) Object().SetActive(false);  // opened over itself: start afresh
  Object().SetActive(true);
}

std::optional<engine::UtcTime> RewardedSkinPopup::WindowStart() const {
  const std::string text = RewardedSkinCountdown(skinIndex);
  if (text == kNone) return std::nullopt;
  const std::optional<engine::UtcTime> start = engine::ParseUtcDateTime(text);
  if (!start)
    engine::Log::Warning("RewardedSkinPopup: {}{} \"{}\" is not a date; no window is running",
                         RewardedSkinKeys::CountdownPrefix, skinIndex, text);
  return start;
}

void RewardedSkinPopup::OnEnable() {
  // Drops any earlier subscription first, since two listeners would count one ad twice.
  Unsubscribe();
  resultToken_ = TL_AdUtility::OnRewardedAdWatched.AddListener(
      [this](const std::string& unit, const std::string& from, AdResult r) { OnRewardedResult(unit, from, r); });
  std::optional<engine::UtcTime> start = WindowStart();
  // Text that WindowStart could not read is replaced by "None", so later reads find no window
  // without warning again.
  if (!start && RewardedSkinCountdown(skinIndex) != kNone) SetRewardedSkinCountdown(skinIndex, kNone);
  canShowRewardedAd = TL_AdUtility::HasRewardedVideo() && !start;
  if (!start) {
    if (canShowRewardedAd) {
      Show(NoVideoMessage, false);
      Show(CountdownMessage, false);
      Show(WatchAdButton, true);
      AnalyticUtility::SendEvent(fmt::format("UI_Popup_Skin{0}_WatchNow", skinName));
      AnalyticUtility::LogUI_PopupEvent("Skin", fmt::format("{0}WatchNow", skinName));
    } else {
      Show(NoVideoMessage, true);
      Show(CountdownMessage, false);
      Show(WatchAdButton, false);
      AnalyticUtility::SendEvent(fmt::format("UI_Popup_Skin{0}_NoAds", skinName));
      AnalyticUtility::LogUI_PopupEvent("Skin", fmt::format("{0}NoAds", skinName));
    }
    isCountDownActive = false;
  } else {
    // Set before ShowCountdown, whose direct call to Update works out the window's end from it.
    tempDate = *start;
    ShowCountdown();
    AnalyticUtility::SendEvent(fmt::format("UI_Popup_Skin{0}_Counter", skinName));
    AnalyticUtility::LogUI_PopupEvent("Skin", fmt::format("{0}Counter", skinName));
  }
}

void RewardedSkinPopup::ShowCountdown() {
  Show(CountdownMessage, true);
  Show(NoVideoMessage, false);
  Show(WatchAdButton, false);
  isCountDownActive = true;
  // The remaining time is never negative when it is drawn, so -1 matches no value and forces the
  // first Update to write the label.
  shownSeconds_ = -1;
  Update();
}

void RewardedSkinPopup::OnDisable() {
  Unsubscribe();
  Show(NoVideoMessage, false);
  Show(CountdownMessage, false);
  Show(WatchAdButton, false);
  isCountDownActive = false;
  // Asks for the next ad on closing, so that one may be ready when the popup opens again.
  TL_AdUtility::RequestRewardedAd();
}

// The listener captures this object, so it has to be removed before the object goes.
RewardedSkinPopup::~RewardedSkinPopup() { Unsubscribe(); }

void RewardedSkinPopup::Unsubscribe() {
  if (resultToken_) TL_AdUtility::OnRewardedAdWatched.RemoveListener(resultToken_);
  resultToken_ = {};
}

void RewardedSkinPopup::Handle_WatchClick() {
  // Read before the ad runs, so the event carries the number of ads already rewarded: the first
  // click for a skin ends in Watch0.
  const int counter = RewardedSkinCounter(skinIndex);
  AnalyticUtility::SendEvent("UI_Button_SkinPopup_Watch");
  AnalyticUtility::LogUI_ButtonEvent("SkinPopup", "Watch");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_SkinPopup{0}_Watch", skinName));
  AnalyticUtility::LogUI_ButtonEvent("SkinPopup", fmt::format("{0}Watch", skinName));
  AnalyticUtility::SendEvent(fmt::format("UI_Button_SkinPopup{0}_Watch{1}", skinName, counter));
  AnalyticUtility::LogUI_ButtonEvent("SkinPopup", fmt::format("{0}Watch{1}", skinName, counter));
  // Asked again at the click, because an ad that was ready when the popup opened may be gone by
  // now.
  if (TL_AdUtility::HasRewardedVideo()) {
    TL_AdUtility::ShowRewardedAd(RewardedSkinKeys::Placement);
  } else {
    Close();
  }
}

void RewardedSkinPopup::Handle_CloseClick() { Object().SetActive(false); }

void RewardedSkinPopup::Close() {
  ReShowSiblings();
  Object().SetActive(false);
}

void RewardedSkinPopup::OnRewardedResult(const std::string& /*adUnit*/, const std::string& from, AdResult result) {
  // Revive ads report through the same event and must not count toward a skin.
  if (from != RewardedSkinKeys::Placement) return;
  if (result != AdResult::REWARD) {
    Close();
    return;
  }
  AnalyticUtility::SendEvent("AD_Skin");
  AnalyticUtility::LogUI_PopupEvent("AD_Skin", "");
  PaidOut();
}

void RewardedSkinPopup::PaidOut() {
  // Written only when no window is running, so a reward inside a running window does not push its
  // end back.
  if (!WindowStart()) SetRewardedSkinCountdown(skinIndex, engine::FormatUtcDateTime(engine::CurrentUtc()));
  const int counter = RewardedSkinCounter(skinIndex) + 1;
  SetRewardedSkinCounter(skinIndex, counter);
  if (ConditionRemaining) ConditionRemaining->text = fmt::format("({0}/{1})", counter, skinLimit);
  SkinCollection* collection = SkinCollection::Instance();
  if (collection) collection->Check4RewardedSkin(SkinCondition::WatchAd, counter);
  // A non-empty IndexList after the check is taken as a skin to celebrate; the countdown is then
  // skipped, though the window's start stays stored.
  if (collection && !collection->IndexList.empty()) {
    Close();
    if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenCongrats();
    return;
  }
  // Reads the start back from the store, so the countdown is right for a window begun just now and
  // for one already running.
  if (const std::optional<engine::UtcTime> start = WindowStart()) {
    tempDate = *start;
    ShowCountdown();
  }
}

void RewardedSkinPopup::Update() {
  if (!isCountDownActive) return;
  // The window's start is read when the popup opens and after each ad; while
  // it shows, nothing else can move it.
  const auto end = tempDate + std::chrono::duration_cast<engine::UtcTime::duration>(
                                  std::chrono::duration<double, std::ratio<3600>>(timeLimit));
  // The limit may be a fraction of an hour: 1.5 with a start at 10:00 ends at 11:30. Only the
  // start is stored, so a changed limit also moves the end of a running window.
  const engine::UtcTime now = engine::CurrentUtc();
  if (end <= now) {
    isCountDownActive = false;
    SetRewardedSkinCountdown(skinIndex, kNone);
    Show(NoVideoMessage, true);
    Show(CountdownMessage, false);
    Show(WatchAdButton, false);
    return;
  }
  // The cast drops fractions: 59.9 seconds left reads as 59, and the last part of a second as
  // 00:00:00.
  const int64_t left = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
  // Update runs far more often than the text changes, so the label is rewritten only when the
  // whole second differs.
  if (left == shownSeconds_ || !Countdown) return;
  shownSeconds_ = left;
  // Total hours: a window longer than a day reads 35:59:59, not 11:59:59.
  char buf[32];
  // 3725 seconds gives 01:02:05. out.size is the length before any cut, so the buffer must hold
  // the whole text; even the largest 64-bit count needs just 22 characters.
  const auto out = fmt::format_to_n(buf, sizeof buf, "{:02}:{:02}:{:02}", left / 3600, (left / 60) % 60, left % 60);
  Countdown->text.assign(buf, out.size);
}

// Reactivates the parent's direct children only, so deeper nodes keep their own state, and passes
// over names containing "Popup" so that no other popup opens.
void RewardedSkinPopup::ReShowSiblings() {
  engine::SceneObject* parent = Object().Parent();
  for (engine::SceneObject* o : ParentsChild)
    if (o->Parent() == parent && o->Name().find("Popup") == std::string::npos) o->SetActive(true);
}

}  // namespace vorple
