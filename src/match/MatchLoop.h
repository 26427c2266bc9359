#pragma once
// A run with nobody at the keys (headless, the --bot window, the screenshot)
// walks the screens as a player would: Enter on the first screen, the menu,
// the tutorial and the congratulations, back out of the side screens, and
// waiting on the death screen, which closes itself. Offers are declined,
// or taken when asked (so runs that answer the ads play the offers' ads). It also keeps the run's
// player figures for the headless summary.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace vorple {

struct PlayerFigures {
  int64_t matches = 0;       // matches started
  int64_t turns = 0;         // headings the player's snake took
  double distance = 0.0;     // world units its head travelled
  int bestScore = 0;         // highest score reached in any match
  int bestLength = 0;        // longest tail reached in any match
  int64_t kills = 0;         // snakes it killed, all matches
};

class MatchLoop : public engine::Component {
 public:
  bool autoStart = true;
  bool takeOffers = false;  // the offers' watch button instead of their back action

  void Update() override;
  const PlayerFigures& Figures() const { return figures_; }

 private:
  PlayerFigures figures_;
  void ActAsPlayer();
  const engine::SceneObject* lastShown_ = nullptr;
  bool acted_ = false;
  bool wasAlive_ = false;
  engine::Vec2 last_;
  int lastDirection_ = -1;
  int lastKills_ = 0;
};

}  // namespace vorple
