#include "match/MatchLoop.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "match/GameManager.h"
#include "engine/ui/Button.h"
#include "screens/SkinsScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {

void MatchLoop::ActAsPlayer() {
  const UIScreenController* ui = UIScreenController::Instance();
  engine::ui::FocusNavigator* nav = engine::ui::FocusNavigator::Instance();
  if (!ui || !nav) return;
  const engine::SceneObject* shown = ui->OpenedScreen();
  if (shown != lastShown_) {
    lastShown_ = shown;
    acted_ = false;
  }
  if (acted_) return;
  switch (ui->CurrentScreenType()) {
    case UIScreenType::Congrats:
      // One skin per press, on the same screen: press until it moves on.
      nav->Submit();
      break;
    case UIScreenType::First:
    case UIScreenType::Menu:
    case UIScreenType::Tutorial:
      // Enter on the screen's own control; a menu still waiting for its ad
      // takes no key yet, so the press is tried again next frame.
      acted_ = nav->Submit();
      break;
    case UIScreenType::Skins:  // its own keys: Escape is its close button
      if (ui->skinsScreen && ui->skinsScreen->closeButton) ui->skinsScreen->closeButton->onClick.Invoke();
      acted_ = true;
      break;
    case UIScreenType::StartOffer:
    case UIScreenType::Revive:
      // Taken: Enter on the offer's own control, its watch button.
      acted_ = takeOffers ? nav->Submit() : nav->Back();
      break;
    case UIScreenType::Settings:
    case UIScreenType::Screenshot:
      acted_ = nav->Back();
      break;
    default:
      break;  // a match is played by the bot; the death screen closes itself
  }
}

void MatchLoop::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->Player()) return;
  const Character& p = *gm->Player();

  if (autoStart) ActAsPlayer();

  if (p.Alive() && !wasAlive_) ++figures_.matches;
  if (p.Alive()) {
    const engine::Vec2 at = p.Position();
    if (wasAlive_) figures_.distance += engine::Distance(at, last_);
    else lastKills_ = 0;
    last_ = at;
    const int heading = static_cast<int>(p.GetUnitDirection());
    if (wasAlive_ && heading != lastDirection_ && p.MoveDirection().SqrLength() > 0.0f) ++figures_.turns;
    lastDirection_ = heading;
    figures_.bestScore = std::max(figures_.bestScore, p.Score());
    figures_.bestLength = std::max(figures_.bestLength, p.TailLength());
    figures_.kills += p.KillCount() - lastKills_;
    lastKills_ = p.KillCount();
  }
  wasAlive_ = p.Alive();
}

}  // namespace vorple
