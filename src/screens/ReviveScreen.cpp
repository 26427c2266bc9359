/*
 * Runs the revive offer from its showing to one of two ends. ShowScreen resets the widgets,
 * subscribes to rewarded-ad results and starts the countdown. Running out of time, closing, having
 * no ad ready and any result other than a reward lead to the death screen; a reward for this
 * placement restarts the match through GameManager. The showing counter set in ShowScreen numbers
 * the analytics events of all these paths.
 */
#include "screens/ReviveScreen.h"

#include <fmt/format.h>

#include <iterator>

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/Character.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "progression/DataManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/OfferPanel.h"
#include "screens/PopupShowCounter.h"

namespace vorple {

using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;

void ReviveScreen::Awake() {
  if (GameManager* gm = GameManager::Instance(); gm && reviveIcon) reviveIcon->sprite = gm->GetAdButtonSprite(true);
  if (WatchButton) WatchButton->onClick.AddListener([this] { Handle_WatchButtonClick(); });
  if (CloseButton) CloseButton->onClick.AddListener([this] { Handle_CloseButtonClick(); });
}

void ReviveScreen::ShowScreen() {
  UIScreen::ShowScreen();
  // Subscribes only while no token is held: a second listener would handle one reward twice,
  // restarting the match and raising the revive total two times.
  if (!adToken_)
    adToken_ = TL_AdUtility::OnRewardedAdWatched.AddListener(
        [this](const std::string& unit, const std::string& from, AdResult r) { AdManager_OnRewardedAdResult(unit, from, r); });
  // Has to run before the events below, which carry the counter in their names: the second showing
  // in a session sends UI_Popup_Revive2.
  CountPopupShowing(session, showPopupCounter);
  AnalyticUtility::SendEvent("UI_Popup_Revive");
  AnalyticUtility::LogUI_PopupEvent("Revive", "");
  AnalyticUtility::SendEvent(fmt::format("UI_Popup_Revive{}", showPopupCounter));
  AnalyticUtility::LogUI_PopupEvent("Revive", std::to_string(showPopupCounter));
  if (CloseButtonText) CloseButtonText->text = CLOSE_OFFER_TEXT;
  if (WatchButtonRenderer) {
    WatchButtonRenderer->interactable = true;
    WatchButtonRenderer->alpha = 1.0f;
  }
  if (WaitText) WaitText->Object().SetActive(true);
  if (WatchButton) WatchButton->Object().SetActive(true);
  if (OfferExpiredText) OfferExpiredText->SetActive(false);
  if (PanelAnim) PanelAnim->Play(kOfferShowState, 0, 0.0f);
  // Kept in a member so that the watch handler can stop it.
  timeoutRoutine = StartRoutine(Countdown());
}

void ReviveScreen::HideScreen() {
  if (adToken_) TL_AdUtility::OnRewardedAdWatched.RemoveListener(adToken_);
  // Clearing the token lets the next ShowScreen subscribe again.
  adToken_ = {};
}

// Counts down in whole steps and then declines on the player's behalf. A duration of 3 shows 3, 2
// and 1, a second each, and expires when the value reaches 0, which is not shown. A duration of 0
// skips the loop and expires at once.
engine::Routine ReviveScreen::Countdown() {
  m_WaitTime = static_cast<float>(Values::Ref().ReviveDuration());
  while (m_WaitTime > 0.0f) {
    if (WaitText) {
      // Written into the label's own storage: a second's tick allocates nothing.
      WaitText->text.clear();
      fmt::format_to(std::back_inserter(WaitText->text), "tap in {} seconds", engine::FormatGeneral(m_WaitTime));
    }
    co_await engine::WaitForSeconds{1.0f};
    m_WaitTime -= 1.0f;
  }
  AnalyticUtility::SendEvent("UI_Button_RevivePopup_Expired");
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Expired");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_RevivePopup{}_Expired", showPopupCounter));
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Expired", showPopupCounter);
  GameManager::Ref().ShowDeadScreen(0.0f);
}

void ReviveScreen::Handle_WatchButtonClick() {
  // Stopped before anything else; left running, the countdown would open the death screen while
  // the ad plays.
  StopRoutine(timeoutRoutine);
  AnalyticUtility::SendEvent("UI_Button_RevivePopup_Watch");
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Watch");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_RevivePopup{}_Watch", showPopupCounter));
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Watch", showPopupCounter);
  GameManager& gm = GameManager::Ref();
  // The match figures are read before the ad starts. Without a player they are skipped, but the ad
  // is still offered.
  if (const Character* p = gm.Player()) {
    const struct {
      const char* flat;
      const char* stat;
      float value;
    } stats[] = {{"GD_Player_Revive_Kills", "Kills", static_cast<float>(p->KillCount())},
                 {"GD_Player_Revive_TailLength", "TailLength", static_cast<float>(p->TailLength())},
                 {"GD_Player_Revive_Score", "Score", static_cast<float>(p->Score())},
                 {"GD_Player_Revive_SurvivalTime", "SurvivalTime", gm.GameLength()}};
    // Each row goes out twice, once under its flat name and once as a "Revive" event with the stat
    // as a parameter.
    for (const auto& s : stats) {
      AnalyticUtility::SendEvent(s.flat, s.value);
      AnalyticUtility::LogGD_PlayerEvent("Revive", s.stat, s.value);
    }
  }
  // No ad ready any more: the death screen, as every other way out, so the
  // match is recorded and its end raised.
  if (TL_AdUtility::HasRewardedVideo()) TL_AdUtility::ShowRewardedAd(kPlacement);
  else gm.ShowDeadScreen(0.0f);
}

void ReviveScreen::Handle_CloseButtonClick() {
  AnalyticUtility::SendEvent("UI_Button_RevivePopup_Close");
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Close");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_RevivePopup{}_Close", showPopupCounter));
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Close", showPopupCounter);
  GameManager::Ref().ShowDeadScreen(0.0f);
}

void ReviveScreen::AdManager_OnRewardedAdResult(const std::string& /*adUnitId*/, const std::string& from,
                                                AdResult result) {
  // The result event is shared by all placements; the skin popup's ads arrive here too and must
  // not revive anyone.
  if (from != kPlacement) return;
  GameManager& gm = GameManager::Ref();
  // An ad that ends without a reward costs the revive: the match ends just as if the offer had
  // been declined.
  if (result != AdResult::REWARD) {
    gm.ShowDeadScreen(0.0f);
    return;
  }
  AnalyticUtility::SendEvent("AD_Revive");
  AnalyticUtility::LogUI_PopupEvent("AD_Revive", "");
  AnalyticUtility::SendEvent(fmt::format("AD_Revive{}", showPopupCounter));
  AnalyticUtility::LogUI_PopupEvent("AD_Revive", std::to_string(showPopupCounter));
  gm.StartGameFromRevive();
  // Only this path, after a reward, adds to the saved total, so declined and expired offers leave
  // it alone.
  DataManager::SetTotalReviveCount(DataManager::TotalReviveCount() + 1);
}

void BuildRevivePanel(engine::Scene& scene, ReviveScreen& screen) {
  namespace ui = engine::ui;
  OfferPanel panel = BuildOfferPanel(scene, screen.Object(), "Revive", "Carry on where you fell?");
  screen.PanelAnim = panel.animator;
  screen.WatchButton = panel.watch;
  screen.CloseButton = panel.close;
  screen.CloseButtonText = panel.closeLabel;
  // ShowScreen sets alpha and interactable on this group to bring the watch button back to its
  // full state.
  screen.WatchButtonRenderer = &panel.watch->Object().AddComponent<ui::CanvasGroup>();
  screen.reviveIcon = panel.watchIcon;
  screen.WaitText = &ui::CreateText(scene, "WaitText", &panel.body->Object(),
                                    ui::RectLayout::At({0.5f, 0.5f}, {0, 20}, {700, 90}), "", 56);
  // Occupies the same rectangle as WaitText, so the two must not be visible together; it is hidden
  // here and again on each showing.
  screen.OfferExpiredText = &ui::CreateText(scene, "OfferExpired", &panel.body->Object(),
                                            ui::RectLayout::At({0.5f, 0.5f}, {0, 20}, {700, 90}), "Offer expired", 56)
                                 .Object();
  screen.OfferExpiredText->SetActive(false);
}

}  // namespace vorple
