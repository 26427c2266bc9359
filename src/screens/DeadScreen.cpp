/*
 * Builds the results panel and times its life on screen. SetValues fills the texts, places the
 * mark of the earlier best on the ruler and decides isBest; ShowScreen starts DieRoutine, which
 * sets playDirection and playTime, and Update turns these into the panel's scale and alpha. Both
 * ways out, the end of the routine and Handle_CloseButton, meet in CloseScreen, which picks the
 * next screen. SetValues has to run before the routine's first second is over, because isBest is
 * read then.
 */
#include "screens/DeadScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace ui = engine::ui;

namespace {
std::string Metres(int v) { return fmt::format("{} m", v); }
}  // namespace

void DeadScreen::BuildPanel(engine::Scene& scene) {
  engine::SceneObject& o = Object();
  auto& backdrop = AddBackdrop(scene, o, {0.02f, 0.03f, 0.06f, 0.75f});
  panel = &o.AddComponent<ui::Button>();
  panel->targetGraphic = &backdrop;
  panel->onClick.AddListener([this] { Handle_CloseButton(); });
  animationPanel = &ui::CreateRect(scene, "AnimationPanel", &o, ui::RectLayout::At({0.5f, 0.5f}, {}, {1200, 760}));
  engine::SceneObject& a = animationPanel->Object();
  panelGroup = &a.AddComponent<ui::CanvasGroup>();
  // The card lies over the backdrop, which is the close button's graphic, so it must not catch
  // raycasts or taps on it would not close the screen.
  ui::CreateImage(scene, "Card", &a, ui::RectLayout::Fill(), {}, kPanelColor).raycastTarget = false;
  ui::CreateText(scene, "Title", &a, ui::RectLayout::At({0.5f, 1}, {0, -70}, {900, 90}), "<b>Game over</b>", 72);
  survivalText = &ui::CreateText(scene, "Survival", &a, ui::RectLayout::At({0, 1}, {80, -220}, {420, 70}), "", 52);
  killText = &ui::CreateText(scene, "Kills", &a, ui::RectLayout::At({0, 1}, {80, -320}, {420, 70}), "", 52);
  lengthText = &ui::CreateText(scene, "Length", &a, ui::RectLayout::At({0, 1}, {80, -420}, {420, 70}), "", 52);
  snakeTail = &ui::CreateImage(scene, "SkinTail", &a, ui::RectLayout::At({0, 0}, {180, 150}, {140, 90}));
  snakeHead = &ui::CreateImage(scene, "SkinHead", &a, ui::RectLayout::At({0, 0}, {310, 150}, {140, 140}));
  for (int i = 0; i < kRulerLabels; ++i)
    rulerTexts[static_cast<size_t>(i)] =
        &ui::CreateText(scene, fmt::format("Ruler{}", i), &a,
                        ui::RectLayout::At({1, 1}, {-100, -170.0f - 110.0f * static_cast<float>(i)}, {240, 60}), "", 40);
  // Anchored to the same corner as the ruler labels, so SetValues can use a label's y for it
  // without converting.
  bestOnRulerRect = &ui::CreateRect(scene, "BestOnRuler", &a, ui::RectLayout::At({1, 1}, {-330, -280}, {180, 56}));
  ui::CreateImage(scene, "Mark", &bestOnRulerRect->Object(), ui::RectLayout::Fill(), {}, {0.95f, 0.75f, 0.2f, 1});
  bestOnRulerText = &ui::CreateText(scene, "Text", &bestOnRulerRect->Object(), ui::RectLayout::Fill(), "", 36,
                                    ui::TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1});
  bestOnTop = &ui::CreateRect(scene, "BestOnTop", &a, ui::RectLayout::At({1, 1}, {-60, -100}, {320, 56})).Object();
  bestOnTopText = &ui::CreateText(scene, "Text", bestOnTop, ui::RectLayout::Fill(), "", 36, ui::TextAnchor::MiddleCenter,
                                  {0.95f, 0.75f, 0.2f, 1});
  flagImage = &ui::CreateText(scene, "NewBest", &a, ui::RectLayout::At({0.5f, 0}, {0, 90}, {500, 80}), "New best!", 56,
                              ui::TextAnchor::MiddleCenter, {0.95f, 0.75f, 0.2f, 1})
                   .Object();
  for (ui::Text* t : rulerTexts) t->raycastTarget = false;
  flagImage->SetActive(false);
  AddFocusScope(o, panel, [this] { Handle_CloseButton(); });
}

void DeadScreen::SetValues(int score, int survivalTime, int kill, int length, int best_) {
  best = best_;
  if (survivalText) survivalText->text = fmt::format("{} sec", survivalTime);
  // Zero takes the plural ("0 kills"); 1 and negative counts take the singular.
  if (killText) killText->text = fmt::format("{} kill{}", kill, kill == 1 || kill < 0 ? "" : "s");
  if (lengthText) lengthText->text = Metres(length);
  // Equalling the old best counts as a new best.
  isBest = score >= best;
  if (bestOnRulerRect) bestOnRulerRect->Object().SetActive(false);
  if (SkinStoreManager::Instance() && SkinStoreManager::SkinCount() > 0) {
    // A stored index outside the store is pulled to the nearest valid skin; the count check above
    // keeps the upper bound from dropping below zero.
    const int i = std::clamp(SkinCollection::SelectedSkinIndex(), 0, SkinStoreManager::SkinCount() - 1);
    const SkinObject& skin = SkinStoreManager::SkinStore()[static_cast<size_t>(i)];
    if (snakeHead) snakeHead->sprite = skin.skinSprites.headSprite;
    if (snakeTail) snakeTail->sprite = skin.skinSprites.tailSprite;
  }
  bool marked = false;
  if (rulerTexts[0] && rulerTexts[1]) {
    auto y = [this](int i) { return rulerTexts[static_cast<size_t>(i)]->Object().GetComponent<ui::RectTransform>()->anchoredPosition.y; };
    const float gapY = std::fabs(y(0) - y(1));
    // Label 1 is the score itself, label 0 one step above it, the others go down. A score of 100
    // gives a step of 25 and labels 125, 100, 75, 50, 25.
    const int step = score / (kRulerLabels - 1);
    rulerTexts[0]->text = Metres(score + step);
    for (int i = 1; i < kRulerLabels; ++i) {
      const int value = score - (i - 1) * step;
      rulerTexts[static_cast<size_t>(i)]->text = Metres(value);
      // Each label owns the range from its value up to the next label, so at most one matches.
      // With a score under 4 the step is 0, the range is empty, and the division below is not
      // reached.
      if (value <= best && best < value + step && bestOnRulerRect) {
        float offset = 0.0f;
        // The mark sits between two labels in proportion, but at least a fifth of the gap from
        // either, so it does not cover their text. With labels 110 apart, a step of 25 and a best
        // of 70, label 3 (50) matches and the offset is 110 * 20 / 25 = 88, just at the upper
        // limit.
        if (best != value)
          offset = std::clamp(gapY * static_cast<float>(best - value) / static_cast<float>(step), gapY / 5.0f, 4.0f * gapY / 5.0f);
        bestOnRulerRect->anchoredPosition.y = y(i) + offset;
        if (bestOnRulerText) bestOnRulerText->text = Metres(best);
        bestOnRulerRect->Object().SetActive(true);
        marked = true;
      }
    }
  }
  // Only a best beyond the top label goes above the ruler. One below the lowest label has been
  // beaten, so it is not shown at all.
  if (bestOnTop) bestOnTop->SetActive(!marked && !isBest);
  if (bestOnTopText) bestOnTopText->text = Metres(best);
}

void DeadScreen::ShowScreen() {
  UIScreen::ShowScreen();
  if (FollowingCamera* cam = FollowingCamera::Instance(); cam && Values::Instance())
    cam->SetTargetSize(Values::Instance()->InitialCameraSize());
  if (flagImage) flagImage->SetActive(false);
  die_ = StartRoutine(DieRoutine());
}

void DeadScreen::HideScreen() {
  if (const GameManager* gm = GameManager::Instance(); gm && gm->Player())
    gm->Player()->Object().transform.localPosition = {};
}

void DeadScreen::Start() {
  if (animationPanel && Values::Instance()) {
    // Update rewrites the panel's scale each frame from baseScale, so the canvas scale has to be
    // folded in here to last.
    baseScale = animationPanel->LocalScale() * Values::Instance()->CanvasScale();
    animationPanel->SetLocalScale(baseScale);
  }
}

void DeadScreen::Update() {
  // The clip: 0.4 s from a smaller, clear panel to its full size.
  constexpr float kClipSeconds = 0.4f;
  playTime = std::clamp(playTime + playDirection * GetTime().DeltaTime() / kClipSeconds, 0.0f, 1.0f);
  // Ease-out: halfway through the clip this is 0.75, so the scale is 0.925 of full size and the
  // alpha 0.75. Played backwards, the same curve starts slowly.
  const float eased = 1.0f - (1.0f - playTime) * (1.0f - playTime);
  if (animationPanel) animationPanel->SetLocalScale(baseScale * (0.7f + 0.3f * eased));
  if (panelGroup) panelGroup->alpha = eased;
}

// The flag waits until the panel has settled, and closing is refused until that same moment.
// canClose stays true through the closing half, so a tap can still cut it short.
engine::Routine DeadScreen::DieRoutine() {
  canClose = false;
  if (animationPanel) animationPanel->Object().SetActive(true);
  playDirection = 1.0f;
  playTime = 0.0f;
  co_await engine::WaitForSeconds{1.0f};
  if (isBest && flagImage) flagImage->SetActive(true);
  canClose = true;
  co_await engine::WaitForSeconds{3.0f};
  playDirection = -1.0f;
  playTime = 1.0f;
  // Slightly longer than the 0.4 s clip, so the panel has faded out before the next screen opens.
  co_await engine::WaitForSeconds{0.5f};
  CloseScreen();
}

void DeadScreen::Handle_CloseButton() {
  if (!canClose) return;
  // Without this the routine would run on and call CloseScreen a second time.
  StopRoutine(die_);
  CloseScreen();
}

void DeadScreen::CloseScreen() {
  UIScreenController& c = UIScreenController::Ref();
  SkinCollection* sc = SkinCollection::Instance();
  // The unlock check has to come before IndexList is read below. New unlocks take precedence over
  // a screenshot, and the menu is the fallback.
  if (sc) sc->CheckItems(false);
  const GameManager* gm = GameManager::Instance();
  if (sc && !sc->IndexList.empty()) c.OpenCongrats();
  else if (gm && gm->screenshotTaken) c.OpenScreenshot();
  else c.OpenMenu();
}

}  // namespace vorple
