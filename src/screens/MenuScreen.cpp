/*
 * Builds and runs the main menu: records, player name, mode carousel, skin preview and the row of
 * buttons. BuildPanel creates the widgets and stores their pointers, Start scales the panels, and
 * ShowScreen refreshes what is displayed each time the menu appears. ShowScreen also decides
 * whether a return from a match brings a rating popup, an interstitial ad or neither. Play saves
 * the name and leads to the tutorial, a start offer or the match itself. Most widget pointers are
 * checked for null before use, so a partly built menu still works.
 */
#include "screens/MenuScreen.h"

#include <fmt/format.h>

#include <cmath>

#include "TransportLayer/RemoteSettings/RemoteSettingsUtility.h"
#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/InlineText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "progression/DataManager.h"
#include "progression/ScoreManager.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/CrossPromotionButton.h"
#include "screens/MenuServices.h"
#include "screens/ModeSelector.h"
#include "screens/QuitPrompt.h"
#include "screens/ScreenWidgets.h"
#include "screens/TutorialScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace ui = engine::ui;
using Quillmoor::TransportLayer::TL_AdUtility;

// Looks the settings up on each call, so values that arrive later take effect. The defaults are
// static because a reference is returned.
const Quillmoor::TransportLayer::InterstitialConfig& MenuScreen::Interstitial() {
  static const Quillmoor::TransportLayer::InterstitialConfig defaults;
  const auto* remote = Quillmoor::TransportLayer::RemoteSettingsUtility::Instance();
  return remote ? remote->GeneralConfig().gameConfig.interstitialConfig : defaults;
}

namespace {

// A caption over a figure, centred on x (from the left when x > 0, else
// from the right edge).
ui::Text& RecordLabel(engine::Scene& scene, engine::SceneObject& parent, const char* caption, float x, float y) {
  // All labels hang from the top edge: 150 means 150 units in from the left, -590 means 590 in
  // from the right.
  const engine::Vec2 anchor{x >= 0 ? 0.0f : 1.0f, 1.0f};
  // Both boxes have their pivot at the top. For y = -90 the caption covers -90 to -130 and the
  // figure -135 to -195.
  auto at = [&](float dy, float h) { return ui::RectLayout{anchor, anchor, {0.5f, 1.0f}, {x, y + dy}, {220, h}}; };
  ui::CreateText(scene, caption, &parent, at(0, 40), caption, 28, ui::TextAnchor::MiddleCenter, {0.7f, 0.75f, 0.85f, 1});
  return ui::CreateText(scene, std::string(caption) + "Value", &parent, at(-45, 60), "0", 48);
}

}  // namespace

void MenuScreen::BuildPanel(engine::Scene& scene) {
  engine::SceneObject& o = Object();
  // Kept as a member because the ad wait blocks and restores input for the whole menu through it.
  canvasGroup = &o.AddComponent<ui::CanvasGroup>();
  AddBackdrop(scene, o);
  topPanel = &ui::CreateRect(scene, "TopPanel", &o, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 300}});
  engine::SceneObject& top = topPanel->Object();
  ui::CreateText(scene, "BestTitle", &top, {{0, 1}, {0, 1}, {0.5f, 1}, {370, -30}, {600, 50}}, "<b>Best</b>", 40);
  ui::CreateText(scene, "LastTitle", &top, {{1, 1}, {1, 1}, {0.5f, 1}, {-370, -30}, {600, 50}}, "<b>Last match</b>", 40);
  bestScoreText = &RecordLabel(scene, top, "Score", 150, -90);
  bestKillText = &RecordLabel(scene, top, "Kills", 370, -90);
  bestSurviveTime = &RecordLabel(scene, top, "Seconds", 590, -90);
  // The captions double as object names. The trailing spaces keep these names different from those
  // of the best-score labels while looking the same on screen.
  lastScoreText = &RecordLabel(scene, top, "Score ", -590, -90);
  lastKillText = &RecordLabel(scene, top, "Kills ", -370, -90);
  lastSurviveTime = &RecordLabel(scene, top, "Seconds ", -150, -90);

  // The name field, top centre.
  auto& nameBox = ui::CreateImage(scene, "NameInput", &top, ui::RectLayout::At({0.5f, 1}, {0, -150}, {560, 90}), {},
                                  {0.12f, 0.14f, 0.22f, 1});
  auto& nameText = ui::CreateText(scene, "Text", &nameBox.Object(), ui::RectLayout::Fill(10), "", 44);
  // Neither text takes raycasts, so a tap anywhere in the box lands on its image, which is the
  // field's target graphic.
  nameText.raycastTarget = false;
  auto& placeholder = ui::CreateText(scene, "Placeholder", &nameBox.Object(), ui::RectLayout::Fill(10), "Your name", 44,
                                     ui::TextAnchor::MiddleCenter, {0.5f, 0.5f, 0.6f, 1});
  placeholder.raycastTarget = false;
  nameInput = &nameBox.Object().AddComponent<ui::InputField>();
  nameInput->characterLimit = kNameLimit;
  nameInput->textComponent = &nameText;
  nameInput->placeholder = &placeholder;
  nameInput->targetGraphic = &nameBox;

  CreateCrossPromotionButton(scene, &o);  // left edge, middle: in when a campaign loads

  // The carousel, centre.
  middlePanel = &ui::CreateRect(scene, "MiddlePanel", &o, ui::RectLayout::At({0.5f, 0.5f}, {0, -80}, {1400, 420}));
  engine::SceneObject& middle = middlePanel->Object();
  auto& modeName = ui::CreateText(scene, "ModeName", &middle, ui::RectLayout::At({0.5f, 1}, {0, 10}, {800, 70}), "", 52);
  auto& carousel = ui::CreateImage(scene, "ModeSelector", &middle, ui::RectLayout::At({0.5f, 0.5f}, {0, -20}, {1400, 320}),
                                   {}, {0, 0, 0, 0.01f});
  modeSelector = &carousel.Object().AddComponent<ModeSelector>();
  modeSelector->rectTransform = carousel.Object().GetComponent<ui::RectTransform>();
  modeSelector->modeName = &modeName;
  // Five cards, of which only the first is available; Handle_PlayButtonClick likewise ignores any
  // index but 0. The cards must stay the carousel's first children, since the focus setup below
  // takes child 0 as the play button.
  for (int i = 0; i < 5; ++i) {
    const bool open = i == 0;
    ui::Button& b = AddButton(scene, fmt::format("Mode{}", i), carousel.Object(),
                              ui::RectLayout::At({0.5f, 0.5f}, {}, {340, 260}), "", open ? kButtonColor : kQuietButtonColor);
    auto& mode = b.Object().AddComponent<ModeButton>();
    mode.button = &b;
    mode.buttonImage = b.Object().GetComponent<ui::Image>();
    mode.statusText = &ui::CreateText(scene, "Status", &b.Object(), ui::RectLayout::Fill(), "", 44);
    // The status text covers the whole card, so it must let taps through to the button.
    mode.statusText->raycastTarget = false;
    mode.isAvailable = open;
  }

  // The skin and the buttons, bottom.
  skinsTailImage = &ui::CreateImage(scene, "SkinTail", &o, ui::RectLayout::At({0.5f, 0}, {-770, 270}, {110, 70}));
  skinsHeadImage = &ui::CreateImage(scene, "SkinHead", &o, ui::RectLayout::At({0.5f, 0}, {-670, 270}, {110, 110}));
  skinsNewFlag = &ui::CreateImage(scene, "NewFlag", &o, ui::RectLayout::At({0.5f, 0}, {-600, 205}, {90, 44}), {},
                                  {0.95f, 0.3f, 0.3f, 1});
  ui::CreateText(scene, "New", &skinsNewFlag->Object(), ui::RectLayout::Fill(), "new", 28).raycastTarget = false;
  // Centres are 360 apart and buttons 300 wide, which leaves gaps of 60. The five together span
  // -870 to 870 around the middle.
  const ui::RectLayout row[] = {ui::RectLayout::At({0.5f, 0}, {-720, 90}, {300, 100}),
                                ui::RectLayout::At({0.5f, 0}, {-360, 90}, {300, 100}),
                                ui::RectLayout::At({0.5f, 0}, {0, 90}, {300, 100}),
                                ui::RectLayout::At({0.5f, 0}, {360, 90}, {300, 100}),
                                ui::RectLayout::At({0.5f, 0}, {720, 90}, {300, 100})};
  skinsButton = &AddButton(scene, "Skins", o, row[0], "Skins");
  settingsButton = &AddButton(scene, "Settings", o, row[1], "Controls", kQuietButtonColor);
  tutorialButton = &AddButton(scene, "Tutorial", o, row[2], "Tutorial", kQuietButtonColor);
  leaderboardButton = &AddButton(scene, "Leaderboard", o, row[3], "Leaders", kQuietButtonColor);
  shareButton = &AddButton(scene, "Share", o, row[4], "Share", kQuietButtonColor);
  // The listeners capture this, so the screen must live as long as its buttons; they are built
  // under the screen's own object.
  skinsButton->onClick.AddListener([this] { OpenSkinsScreen(); });
  tutorialButton->onClick.AddListener([this] { OpenTutorial(); });
  settingsButton->onClick.AddListener([this] { OpenSettingsScreen(); });
  leaderboardButton->onClick.AddListener([] {
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Leaderboard");
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Leaderboard");
    MenuServices::ShowLeaderboard();
  });
  shareButton->onClick.AddListener([this] { ShareGame(); });

  // Focus starts on the first card. The callback asks whether to quit, and does nothing when no
  // prompt exists.
  ui::Button* play = carousel.Object().Children()[0]->GetComponent<ui::Button>();
  AddFocusScope(o, play, [] {
    if (QuitPrompt* q = QuitPrompt::Instance()) q->Ask();
  });
}

void MenuScreen::Start() {
  if (const Values* v = Values::Instance()) {
    const float scale = v->CanvasScale();
    if (topPanel) topPanel->SetLocalScale(topPanel->LocalScale() * scale);
    if (middlePanel) middlePanel->SetLocalScale({scale - 0.15f, scale - 0.15f});
  }
}

// Runs on each return to the menu. It first clears what an earlier ad wait may have left, then
// refreshes the badge and the skin, and only then looks at where the player came from.
void MenuScreen::ShowScreen() {
  UIScreen::ShowScreen();
  if (canvasGroup) canvasGroup->interactable = true;  // a cut wait leaves nothing dead
  waitingForAd_ = false;
  // The badge is judged on every show: a new skin may have come since the last one.
  if (const SkinCollection* sc = SkinCollection::Instance(); sc && skinsNewFlag)
    skinsNewFlag->Object().SetActive(sc->isNewSkinAdded && !sc->SkinsScreenOpenedAfterSkinUpdate());
  else if (skinsNewFlag)
    skinsNewFlag->Object().SetActive(false);
  if (SkinStoreManager::Instance() && SkinStoreManager::SkinCount() > 0) {
    const int i = SkinCollection::SelectedSkinIndex();
    const int n = SkinStoreManager::SkinCount();
    // An index outside the store falls back to skin 0, which exists because the count was checked
    // above.
    const SkinObject& skin = SkinStoreManager::SkinStore()[static_cast<size_t>(i >= 0 && i < n ? i : 0)];
    if (skinsHeadImage) skinsHeadImage->sprite = skin.skinSprites.headSprite;
    if (skinsTailImage) skinsTailImage->sprite = skin.skinSprites.tailSprite;
  }
  // Asked for on each show, ahead of need: Play checks later whether a rewarded video is ready.
  TL_AdUtility::RequestRewardedAd();

  const UIScreenController* c = UIScreenController::Instance();
  const UIScreenType previous = c ? c->PreviousScreenType() : UIScreenType::None;
  // Only a return from these two screens may bring a popup or an ad. Coming back from skins or
  // settings does not reach CanShowAd, so it does not use up a gap either. Without a controller
  // the previous type is None and the block is skipped.
  if (previous == UIScreenType::Screenshot || previous == UIScreenType::Dead) {
    const GameManager* gm = GameManager::Instance();
    // The rating popup comes first. When it shows, CanShowAd is not called and the ad countdown
    // stays where it was.
    if (MenuServices::ConsecutiveDayCount() >= 2 && gm && gm->firstGamePlayed && MenuServices::CanShowRate()) {
      MenuServices::ShowRatePopup();
    } else if (CanShowAd(ScoreManager::LastSurviveTime())) {
      // Blocked from this frame on, not from the routine's first step.
      waitingForAd_ = true;
      if (canvasGroup) canvasGroup->interactable = false;
      // The timer that restores input is started before the ad call, so unlocking the menu does
      // not depend on how that call turns out.
      StartRoutine(WaitForAd());
      TL_AdUtility::ShowInterstitialAd();
    }
    if (!DataManager::NotificationInitializedFirstTime()) {
      // The flag is set whether or not notifications still need initializing, so this block is not
      // repeated on later returns.
      DataManager::SetNotificationInitializedFirstTime(true);
      if (!MenuServices::NotificationsInitialized()) MenuServices::InitializeNotifications();
    }
  }
  ShowRecords();
}

void MenuScreen::ShowRecords() {
  if (nameInput) nameInput->SetText(Values::PlayerName(), false);
  // Skips labels that were never built. Survival times are cast to long, which drops the fraction:
  // 83.9 is shown as 83.
  auto put = [](ui::Text* t, long v) {
    if (t) t->text = fmt::format("{}", v);
  };
  put(bestScoreText, ScoreManager::BestScore());
  put(bestKillText, ScoreManager::BestKill());
  put(bestSurviveTime, static_cast<long>(ScoreManager::BestSurviveTime()));
  put(lastScoreText, ScoreManager::LastScore());
  put(lastKillText, ScoreManager::LastKill());
  put(lastSurviveTime, static_cast<long>(ScoreManager::LastSurviveTime()));
}

// Keeps a name typed before leaving for another screen; Play saves it separately, before anything
// else it does.
void MenuScreen::HideScreen() {
  if (nameInput) Values::SetPlayerName(nameInput->GetText());
}

// Decides whether this return shows an ad, and changes state in doing so: each call counts the
// interval down by one, and a true result also picks the next gap. Call it once per return and
// show an ad when it says yes, or the spacing drifts.
bool MenuScreen::CanShowAd(float gameLength) {
  const auto& config = Interstitial();
  intWaitSessionInterval -= 1;
  // While a gap is running the later checks are not reached. Once it has run out, a failure
  // further down does not restart it, so the next return tries again at once.
  if (intWaitSessionInterval > 0) return false;
  if (GetTime().GameTime() - MenuServices::LastAdShowTime() < config.minShowTime) return false;
  if (gameLength < config.minPlayTime) return false;
  // Checked before the gap list advances, so an ad that is not loaded costs no step in the list.
  if (!TL_AdUtility::IsInterstitialReady()) return false;
  // An empty gap list counts as [0]: every return may show one.
  const int n = config.showGaps.empty() ? 1 : static_cast<int>(config.showGaps.size());
  // Steps round the list. Adding n before the second % keeps the result in range even from a
  // negative index: with n = 3, -5 gives -4 % 3 = -1, then 2. An index left over from a longer
  // list wraps too.
  intCurrentSessionIndex = ((intCurrentSessionIndex + 1) % n + n) % n;
  const int gap = config.showGaps.empty() ? 0 : config.showGaps[static_cast<size_t>(intCurrentSessionIndex)];
  // The extra 1 makes up for the decrement at the top. With gaps {0, 2} and index 0, the index
  // becomes 1 and the interval 3; the next two returns see 2 and 1 and are refused, and the third
  // sees 0 and may show an ad.
  intWaitSessionInterval = gap + 1;
  return true;
}

engine::Routine MenuScreen::WaitForAd() {
  // Counts real seconds, so the menu unlocks even if game time is stopped while the ad is up. The
  // wait is a fixed three seconds and does not look at the ad itself.
  co_await engine::WaitForSecondsRealtime{3.0f};
  if (canvasGroup) canvasGroup->interactable = true;
  waitingForAd_ = false;
}

// Saves the name and logs the tap first, then takes one of three ways: the tutorial if it has not
// been shown yet, the start offer if a rewarded video is ready, or straight into a match.
void MenuScreen::Handle_PlayButtonClick(int modIndex) {
  if (modIndex != 0) return;
  if (nameInput) Values::SetPlayerName(nameInput->GetText());
  AnalyticUtility::SendEvent("UI_Button_MainMenu_PlayClassic");
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "PlayClassic");
  if (!TutorialScreen::TutorialShowed()) {
    // Marks the tutorial as opened from Play; OpenTutorial sets 0 for the same screen opened from
    // its own button.
    TutorialScreen::from = 1;
    UIScreenController::Ref().OpenTutorial();
    return;
  }
  // Stays empty when there is no store or the index is out of range, in which case the event names
  // below end in an underscore. There is no fallback to skin 0 here, unlike the preview in
  // ShowScreen.
  std::string_view name;
  if (SkinStoreManager::Instance() && SkinStoreManager::SkinCount() > 0) {
    const int i = SkinCollection::SelectedSkinIndex();
    if (i >= 0 && i < SkinStoreManager::SkinCount()) name = SkinStoreManager::SkinStore()[static_cast<size_t>(i)].name;
  }
  // Every match starts here: its event names are built on the stack.
  AnalyticUtility::SendEvent(engine::InlineText<>("UI_Button_MainMenu_Play_{}", name));
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Play");
  AnalyticUtility::SendEvent(engine::InlineText<>("Selected_Skin_{}", name));
  // The offer takes the place of an immediate start, so StartGame is not called from here in that
  // case. Without a GameManager the other branch does nothing.
  if (TL_AdUtility::HasRewardedVideo()) UIScreenController::Ref().OpenStartOffer();
  else if (GameManager* gm = GameManager::Instance()) gm->StartGame(-1);
}

// Like the handlers below, logs the tap in both analytics forms before acting, so the event is
// sent while the menu is still the current screen.
void MenuScreen::OpenSkinsScreen() {
  AnalyticUtility::SendEvent("UI_Button_MainMenu_Skins");
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Skins");
  UIScreenController::Ref().OpenSkins();
}

void MenuScreen::OpenTutorial() {
  AnalyticUtility::SendEvent("UI_Button_MainMenu_TutorialClassic");
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "TutorialClassic");
  // Must be set before the screen opens; otherwise a 1 left by an earlier Play would still stand.
  TutorialScreen::from = 0;
  UIScreenController::Ref().OpenTutorial();
}

void MenuScreen::OpenSettingsScreen() {
  AnalyticUtility::SendEvent("UI_Button_MainMenu_Control");
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Control");
  UIScreenController::Ref().OpenSettings();
}

void MenuScreen::ShareGame() {
  AnalyticUtility::SendEvent("UI_Button_MainMenu_ShareGameLink");
  AnalyticUtility::LogUI_ButtonEvent("MainMenu", "ShareGameLink");
  // The first argument is a separate caption; the message ends with the store page's address,
  // fetched at the moment of sharing.
  MenuServices::NativeShare("Share...",
                            fmt::format("Best snake game on the market! Join #vorpleio {}", MenuServices::StorePageURL()));
}

}  // namespace vorple
