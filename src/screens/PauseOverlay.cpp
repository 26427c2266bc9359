/*
 * Freezes a match by setting the time scale to zero and showing a panel, and undoes both on
 * Resume. The panel's active flag is the only record of being paused.
 */
#include "screens/PauseOverlay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "match/GameManager.h"
#include "match/Character.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIScreenController.h"

namespace vorple {


namespace {
// Requires a living player as well as the game screen, so losing the foreground elsewhere does not
// stop time.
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
  // A second Pause would save the zero scale as the one to restore, and Resume would then leave
  // the match frozen.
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
  // Time must run again before the player's death is processed.
  Resume();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->Player() && gm->Player()->Alive()) gm->DieProgress(gm->Player(), DeathCause::Pause);
}

PauseOverlay& PauseOverlay::Build(engine::Scene& scene) {
  const TwoButtonOverlay o = BuildTwoButtonOverlay(scene, "Pause", 400, "Paused", "Resume", "Menu");
  // The component sits on the root, not on the panel it switches off.
  PauseOverlay& pause = o.root->AddComponent<PauseOverlay>();
  pause.resumeButton = o.first;
  pause.menuButton = o.second;
  pause.panel = o.panel;
  pause.resumeButton->onClick.AddListener([&pause] { pause.Resume(); });
  pause.menuButton->onClick.AddListener([&pause] { pause.Handle_MenuButtonClick(); });
  o.scope->onBack = [&pause] { pause.Resume(); };
  return pause;
}

}  // namespace vorple
