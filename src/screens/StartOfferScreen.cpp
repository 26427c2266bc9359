/*
 * Offers a longer snake at the start of a match in exchange for a rewarded ad. The builder makes
 * the panel and stores its parts in the screen; showing the screen subscribes to ad results, draws
 * a random length and fills in the texts and sprites. The watch button leads through the ad to the
 * result handler, which starts the match with the drawn length on a reward. Closing, having no ad
 * ready or getting another result starts it with -1 instead. The length and the popup counter set
 * while showing are reused by the later handlers, so showing has to come first.
 */
#include "screens/StartOfferScreen.h"

#include <fmt/format.h>

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "progression/DataManager.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/OfferPanel.h"
#include "screens/PopupShowCounter.h"

namespace vorple {

using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;

// A length of 20 against a normal 15 gives 5 / 15 * 100, about 33.33333, with the percent sign
// written in front. The cast comes before the division because 5 / 15 in integers would be 0. The
// normal length is the divisor and must not be zero.
std::string LongerText(int length, int normal) {
  // Worked out in double and shown as a float: a third reads 33.33333, not
  // the 33.33334 that float steps round to.
  const auto gain = static_cast<float>(static_cast<double>(length - normal) / normal * 100.0);
  return fmt::format("%{} Longer", engine::FormatGeneral(gain));
}

void StartOfferScreen::Awake() {
  if (GameManager* gm = GameManager::Instance(); gm && watchButtonIcon)
    watchButtonIcon->sprite = gm->GetAdButtonSprite(false);
  if (WatchButton) WatchButton->onClick.AddListener([this] { Handle_WatchButtonClick(); });
  if (CloseButton) CloseButton->onClick.AddListener([this] { Handle_CloseButtonClick(); });
}

// The canvas scale multiplies the scale already on the object, so a second run would compound it:
// at 0.8, a scale of 1 would become 0.8 and then 0.64.
void StartOfferScreen::Start() {
  if (offerAnim) {
    const float s = Values::Ref().CanvasScale();
    offerAnim->transform.localScale = {offerAnim->transform.localScale.x * s, offerAnim->transform.localScale.y * s};
  }
}

void StartOfferScreen::ShowScreen() {
  UIScreen::ShowScreen();
  // The token test keeps a repeated showing from adding a second listener, which would make one ad
  // result start the match twice.
  if (!adToken_)
    adToken_ = TL_AdUtility::OnRewardedAdWatched.AddListener(
        [this](const std::string& unit, const std::string& from, AdResult r) { AdManager_OnRewardedAdResult(unit, from, r); });
  // Comes before the events below because two of them carry the popup counter.
  CountPopupShowing(session, showPopupCounter);
  AnalyticUtility::SendEvent("UI_Popup_StartLonger");
  AnalyticUtility::LogUI_PopupEvent("StartLonger", "");
  AnalyticUtility::SendEvent(fmt::format("UI_Popup_StartLonger{}", showPopupCounter));
  AnalyticUtility::LogUI_PopupEvent("StartLonger", std::to_string(showPopupCounter));
  const Values& v = Values::Ref();
  // Drawn anew at each showing and kept, so the reward grants the same length the panel
  // advertised.
  m_Length = GetRandom().Range(v.OfferMinLength(), v.OfferMaxLength());
  if (longLengthText) longLengthText->text = fmt::format("{}m", m_Length);
  if (shortLengthText) shortLengthText->text = fmt::format("{}m", v.CharacterLength());
  if (percentageText) percentageText->text = LongerText(m_Length, v.CharacterLength());
  if (const SkinStoreManager* store = SkinStoreManager::Instance()) {
    const int skin = SkinCollection::SelectedSkinIndex();
    // An index outside the skin list leaves the sprites as they were instead of reading past the
    // end.
    if (skin >= 0 && skin < static_cast<int>(store->skinObjects.size())) {
      const SkinSprites& s = store->skinObjects[static_cast<size_t>(skin)].skinSprites;
      for (engine::ui::Image* head : {shortSnakeHead, longSnakeHead})
        if (head) head->sprite = s.headSprite;
      for (engine::ui::Image* tail : {shortSnakeTail, longSnakeTail})
        if (tail) tail->sprite = s.tailSprite;
    }
  }
  if (PanelAnim) PanelAnim->Play(kOfferShowState, 0, 0.0f);
}

// Clearing the token lets the next showing subscribe again. Ad results that arrive in between do
// not reach this screen, so it has to stay subscribed until a running ad has reported.
void StartOfferScreen::HideScreen() {
  if (adToken_) TL_AdUtility::OnRewardedAdWatched.RemoveListener(adToken_);
  adToken_ = {};
}

void StartOfferScreen::Handle_WatchButtonClick() {
  AnalyticUtility::SendEvent("UI_Button_StartLongerPopup_Watch");
  AnalyticUtility::LogUI_ButtonEvent("StartLongerPopup", "Watch");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_StartLongerPopup{}_Watch", showPopupCounter));
  AnalyticUtility::LogUI_ButtonEvent("StartLongerPopup", "Watch", showPopupCounter);
  // With an ad ready, nothing starts here and the match waits for the result. Without one, the
  // click ends in the same call as closing.
  if (TL_AdUtility::HasRewardedVideo()) TL_AdUtility::ShowRewardedAd(kPlacement);
  else GameManager::Ref().StartGame(-1);
}

void StartOfferScreen::Handle_CloseButtonClick() {
  AnalyticUtility::SendEvent("UI_Button_StartLongerPopup_Close");
  AnalyticUtility::LogUI_ButtonEvent("StartLongerPopup", "Close");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_StartLongerPopup{}_Close", showPopupCounter));
  AnalyticUtility::LogUI_ButtonEvent("StartLongerPopup", "Close", showPopupCounter);
  GameManager::Ref().StartGame(-1);
}

void StartOfferScreen::AdManager_OnRewardedAdResult(const std::string& /*adUnitId*/, const std::string& from,
                                                    AdResult result) {
  // The ad event is shared between placements, the skin try among them, so a result meant for
  // another one must not start a match here.
  if (from != kPlacement) return;
  GameManager& gm = GameManager::Ref();
  // An ad that ends without a reward still leads into a match, so the player is not left sitting
  // on the offer.
  if (result != AdResult::REWARD) {
    gm.StartGame(-1);
    return;
  }
  AnalyticUtility::SendEvent("AD_StartLonger");
  AnalyticUtility::LogUI_PopupEvent("AD_StartLonger", "");
  AnalyticUtility::SendEvent(fmt::format("AD_StartLonger{}", showPopupCounter));
  AnalyticUtility::LogUI_PopupEvent("AD_StartLonger", std::to_string(showPopupCounter));
  // The length is still the one drawn at showing. The total rises on this path but not on the
  // unrewarded one above.
  gm.StartGame(m_Length);
  DataManager::SetTotalStartLongerCount(DataManager::TotalStartLongerCount() + 1);
}

// The images and texts made here start out empty because showing the screen fills them from the
// selected skin and the drawn length.
void BuildStartOfferPanel(engine::Scene& scene, StartOfferScreen& screen) {
  namespace ui = engine::ui;
  OfferPanel panel = BuildOfferPanel(scene, screen.Object(), "StartOffer", "Start longer?");
  screen.PanelAnim = panel.animator;
  screen.WatchButton = panel.watch;
  screen.CloseButton = panel.close;
  screen.watchButtonIcon = panel.watchIcon;
  engine::SceneObject& body = panel.body->Object();
  screen.offerAnim = &ui::CreateRect(scene, "Offer", &body, ui::RectLayout::Fill()).Object();
  engine::SceneObject& offer = *screen.offerAnim;
  // Each snake: a tail strip running into its head, its length beside it.
  const auto snake = [&](const char* name, float y, float tailLength, ui::Image*& head, ui::Image*& tail,
                         ui::Text*& label) {
    ui::RectTransform& row = ui::CreateRect(scene, name, &offer, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {0, 90}});
    tail = &ui::CreateImage(scene, "Tail", &row.Object(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {tailLength, 40}});
    // The tail begins 40 from the row's left edge and the head is centred on its far end: 40 + 220
    // = 260 for the short snake, 40 + 440 = 480 for the long one. Being 84 wide, the head overlaps
    // the last 42 of the tail.
    head = &ui::CreateImage(scene, "Head", &row.Object(),
                            {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40 + tailLength, 0}, {84, 84}});
    head->preserveAspect = true;
    label = &ui::CreateText(scene, "Length", &row.Object(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {180, 80}}, "",
                            46, ui::TextAnchor::MiddleRight);
  };
  // The pictured proportions are fixed: the long tail is twice the short one whatever length is
  // drawn, and the labels carry the real numbers.
  snake("Short", 60, 220, screen.shortSnakeHead, screen.shortSnakeTail, screen.shortLengthText);
  snake("Long", -50, 440, screen.longSnakeHead, screen.longSnakeTail, screen.longLengthText);
  screen.percentageText = &ui::CreateText(scene, "Percentage", &offer, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 10}, {0, 70}}, "",
                                          50, ui::TextAnchor::MiddleCenter, {1.0f, 0.85f, 0.3f, 1});
}

}  // namespace vorple
