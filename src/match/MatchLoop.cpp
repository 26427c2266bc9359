#include "match/MatchLoop.h"

#include <algorithm>

#include "match/GameManager.h"
#include "progression/SkinCollection.h"
#include "screens/UIScreenController.h"

namespace vorple {

void MatchLoop::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->Player()) return;
  const Character& p = *gm->Player();

  if (autoStart && skinsBetweenMatches && started_) {
    UIScreenController* ui = UIScreenController::Instance();
    SkinCollection* skins = SkinCollection::Instance();
    const UIScreenType screen = ui ? ui->CurrentScreenType() : UIScreenType::None;
    if (screen == UIScreenType::Game) startAsked_ = false;
    if (screen == UIScreenType::Dead) {
      // Leaving the death screen runs the unlock pass; what it opens is
      // announced on the skins screen, where it is now the selected skin.
      if (skins) skins->CheckItems(false);
      ui->OpenSkins();
    } else if (screen == UIScreenType::Congrats) {
      if (skins) skins->IndexList.clear();
      ui->OpenSkins();
    } else if (screen == UIScreenType::Menu && !startAsked_) {
      startAsked_ = true;
      gm->StartGame(-1);
      ++figures_.matches;
    }
  } else if (autoStart) {
    const UIScreenController* ui = UIScreenController::Instance();
    const bool dead = ui && ui->CurrentScreenType() == UIScreenType::Dead;
    if (!started_ || (dead && !deadSeen_)) {
      started_ = true;
      gm->StartGame(-1);
      ++figures_.matches;
    }
    deadSeen_ = dead;
  }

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
