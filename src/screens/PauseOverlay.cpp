#include "screens/PauseOverlay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "match/GameManager.h"
#include "match/Character.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace ui = engine::ui;

namespace {
bool InMatch() {
  const UIScreenController* c = UIScreenController::Instance();
  const GameManager* gm = GameManager::Instance();
  return c && c->CurrentScreenType() == UIScreenType::Game && gm && gm->Player() && gm->Player()->Alive();
}
}  // namespace

void PauseOverlay::OnApplicationPause(bool paused) {
  if (paused && InMatch()) Pause();
}

void PauseOverlay::Pause() {
  if (!panel || IsPaused()) return;
  engine::Time& time = GetScene().GetTime();
  timeScaleBefore_ = time.TimeScale();
  time.SetTimeScale(0.0f);
  panel->SetActive(true);
}

void PauseOverlay::Resume() {
  if (!IsPaused()) return;
  panel->SetActive(false);
  GetScene().GetTime().SetTimeScale(timeScaleBefore_);
}

bool PauseOverlay::IsPaused() const { return panel && panel->ActiveSelf(); }

void PauseOverlay::Handle_MenuButtonClick() {
  Resume();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->Player() && gm->Player()->Alive()) gm->DieProgress(gm->Player(), DeathCause::Pause);
}

PauseOverlay& PauseOverlay::Build(engine::Scene& scene) {
  engine::SceneObject& root = ui::CreateCanvas(scene, "PauseCanvas").Object();
  root.GetComponent<ui::Canvas>()->sortingOrder = 400;
  PauseOverlay& pause = root.AddComponent<PauseOverlay>();
  engine::SceneObject& panel = ui::CreateRect(scene, "PausePanel", &root, ui::RectLayout::Fill()).Object();
  AddBackdrop(scene, panel, {0.0f, 0.0f, 0.0f, 0.6f});
  ui::CreateText(scene, "Title", &panel, ui::RectLayout::At({0.5f, 0.5f}, {0, 150}, {800, 130}), "Paused", 96);
  pause.resumeButton = &AddButton(scene, "Resume", panel, ui::RectLayout::At({0.5f, 0.5f}, {0, -20}, {420, 110}), "Resume");
  pause.menuButton =
      &AddButton(scene, "Menu", panel, ui::RectLayout::At({0.5f, 0.5f}, {0, -160}, {420, 110}), "Menu", kQuietButtonColor);
  pause.resumeButton->onClick.AddListener([&pause] { pause.Resume(); });
  pause.menuButton->onClick.AddListener([&pause] { pause.Handle_MenuButtonClick(); });
  ui::FocusScope& scope = AddFocusScope(panel, pause.resumeButton, [&pause] { pause.Resume(); });
  scope.modal = true;
  panel.SetActive(false);
  pause.panel = &panel;
  return pause;
}

}  // namespace vorple
