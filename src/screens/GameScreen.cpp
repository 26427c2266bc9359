/*
 * Runs the match screen's layout, its on-screen controller and the screenshot button. ShowScreen
 * resets the layout, picks the controller and starts ButtonRoutine, which slides the button in and
 * out once. A press, by tap or F12, stops that routine and starts ScreenshotRoutine, which moves
 * the panels, waits for the capture and puts them back. The two routines share the button's
 * position and state with RestoreLayout, so a change to what one of them moves or hides needs its
 * counterpart there.
 */
#include "screens/GameScreen.h"

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "match/GameManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/CaptureScreenshot.h"
#include "screens/ScreenWidgets.h"

namespace vorple {

namespace ui = engine::ui;

void GameScreen::BuildPanel(engine::Scene& scene, float height) {
  engine::SceneObject& o = Object();
  // Off the right edge at rest; it slides in to sit on the edge, below the
  // ranking panel (which reaches down to about 0.64 of the height) so it
  // covers none of the player's own row.
  takeScreenshot = &AddButton(scene, "TakeScreenshot", o, {{1, 0.55f}, {1, 0.55f}, {1, 0.5f}, {240, 0}, {220, 96}},
                              "Photo", kQuietButtonColor, 40);
  takeScreenshot->onClick.AddListener([this] { Handle_ScreenshotClick(); });
  ssButtonRect = takeScreenshot->Object().GetComponent<ui::RectTransform>();
  // The resting place is taken from the layout above: an offset of 240 is more than the button's
  // width of 220, so none of it shows. The slides and the resets all use this value.
  startingPos = ssButtonRect->anchoredPosition;
  endPos = {0.0f, startingPos.y};
  screenshotHolderRect = &ui::CreateRect(scene, "ScreenshotHolder", &o, ui::RectLayout::At({0.5f, 0.5f}, {}, {}));
  const int h = static_cast<int>(height);
  // A 4:5 frame in whole units: a height of 1080 gives 216 * 4 = 864 wide. The division comes
  // first, so a height that is not a multiple of 5 loses its remainder.
  screenshotHolderRect->sizeDelta = {static_cast<float>(h / 5 * 4), static_cast<float>(h)};
  auto& preview = engine::ui::AddRectTransform(scene.CreateObject("ScreenshotImage", &screenshotHolderRect->Object()));
  ui::RectLayout::Fill().ApplyTo(preview);
  screenshotImage = &preview.Object().AddComponent<ui::RawImage>();
  screenshotImage->raycastTarget = false;
  screenshotImage->SetEnabled(false);
}

void GameScreen::ShowScreen() {
  UIScreen::ShowScreen();
  RestoreLayout();
  Quillmoor::TransportLayer::TL_AdUtility::RequestRewardedAd();
  Quillmoor::TransportLayer::TL_AdUtility::RequestInterstitialAd();
  switch (GameManager::SelectedController()) {
    case ControllerType::Right: selectedController = dpadRight; break;
    case ControllerType::Dynamic: selectedController = dpadDynamic; break;
    case ControllerType::Left: selectedController = dpadLeft; break;
    // An unknown stored value still gets a controller, so the player can steer.
    default:
      engine::Log::Info("Use left dpad as default");
      selectedController = dpadLeft;
      break;
  }
  if (selectedController) selectedController->SetActive(true);
  if (ssButtonRect) buttonRoutine_ = StartRoutine(ButtonRoutine(endPos, kSlideSeconds));
}

void GameScreen::HideScreen() {
  if (selectedController) selectedController->SetActive(false);
}

void GameScreen::RestoreLayout() {
  if (leaderboardRect) {
    leaderboardRect->anchoredPosition = {};
    leaderboardRect->SetLocalScale({1, 1});
  }
  if (playerStatsRect) playerStatsRect->anchoredPosition = {};
  if (controlPanelGroup) controlPanelGroup->alpha = 1.0f;
  if (ssButtonRect) ssButtonRect->anchoredPosition = startingPos;
  if (takeScreenshot) {
    // A capture cut short leaves the button inactive and not interactable, so both have to be
    // restored.
    takeScreenshot->Object().SetActive(true);
    takeScreenshot->interactable = true;
  }
}

void GameScreen::Update() {
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (!in || !in->GetKeyDown(engine::Key::F12)) return;
  // An overlay over the match (the pause, an ad) takes the keys.
  if (engine::ui::FocusScope::Top(GetScene()) != Object().GetComponent<engine::ui::FocusScope>()) return;
  // The same conditions a tap meets, so the key cannot start a second capture while one is running
  // or in the second after it. Sliding away does not deactivate the button, so F12 works while it
  // is out of sight.
  if (takeScreenshot && takeScreenshot->IsActiveAndEnabled() && takeScreenshot->IsInteractable()) Handle_ScreenshotClick();
}

// Needs `seconds` above zero, since the first pass already divides by it.
engine::Routine GameScreen::Slide(engine::Vec2 from, engine::Vec2 to, float seconds) {
  float elapsed = 0.0f;
  while (elapsed <= seconds) {
    ssButtonRect->anchoredPosition = engine::Lerp(from, to, elapsed / seconds);
    elapsed += GetTime().DeltaTime();
    co_await engine::EndOfFrame{};
  }
  // The last step in the loop may fall short of the target, so the end position is set exactly.
  ssButtonRect->anchoredPosition = to;
}

engine::Routine GameScreen::ButtonRoutine(engine::Vec2 target, float seconds) {
  co_await engine::WaitForSeconds{kButtonWait};
  co_await Slide(startingPos, target, seconds);
  co_await engine::WaitForSeconds{kButtonWait};
  co_await Slide(target, startingPos, seconds);
}

void GameScreen::Handle_ScreenshotClick() {
  AnalyticUtility::SendEvent("UI_Button_GameScreen_Screenshot");
  AnalyticUtility::LogUI_ButtonEvent("GameScreen", "Screenshot");
  // Stopped first, or a slide in progress would go on moving the button after it is put back
  // below. It is not restarted, so the button stays out of sight until the next show.
  StopRoutine(buttonRoutine_);
  StartRoutine(ScreenshotRoutine());
  // DeadScreen reads this when it closes, to offer the screenshot screen.
  if (GameManager* gm = GameManager::Instance()) gm->screenshotTaken = true;
  if (ssButtonRect) ssButtonRect->anchoredPosition = startingPos;
}

engine::Routine GameScreen::ScreenshotRoutine() {
  const ui::Canvas* canvas = ssButtonRect ? ssButtonRect->RootCanvas() : nullptr;
  const float width = canvas ? canvas->CanvasSize().x : 1920.0f;
  const float preview = screenshotHolderRect ? screenshotHolderRect->sizeDelta.x : 0.0f;
  // The margin on either side of the centred preview: 1920 wide with an 864 preview gives 1056 / 2
  // = 528. The leaderboard moves left by it and the player stats move right.
  const float gap = static_cast<float>(static_cast<int>(width - preview) / 2);
  if (leaderboardRect) {
    leaderboardRect->anchoredPosition = {-gap, 0};
    leaderboardRect->SetLocalScale({0.95f, 0.95f});
  }
  if (playerStatsRect) playerStatsRect->anchoredPosition = {gap, 0};
  if (controlPanelGroup) controlPanelGroup->alpha = 0.0f;
  takeScreenshot->interactable = false;
  // Hidden so that the button is not in the picture.
  takeScreenshot->Object().SetActive(false);
  // The capture reads the frame the panels moved for, at its end.
  if (CaptureScreenshot* capture = CaptureScreenshot::Instance()) co_await capture->TakeScreenshotWithLogoRoutine();
  else co_await engine::EndOfFrame{};
  if (leaderboardRect) {
    leaderboardRect->anchoredPosition = {};
    leaderboardRect->SetLocalScale({1, 1});
  }
  if (playerStatsRect) playerStatsRect->anchoredPosition = {};
  if (controlPanelGroup) controlPanelGroup->alpha = 1.0f;
  takeScreenshot->Object().SetActive(true);
  // The button is active again at once but refuses presses for another second, which spaces out
  // captures.
  co_await engine::WaitForSeconds{1.0f};
  takeScreenshot->interactable = true;
}

}  // namespace vorple
