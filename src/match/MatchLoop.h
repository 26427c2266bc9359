#pragma once
// Until the menu exists the program plays match after match: the first one
// starts on the first frame, and whenever the death screen opens (the
// game-over delay after the player's death) the next one starts. It also
// keeps the run's player figures for the headless summary. A player in the
// window goes to the skins screen between matches instead (an unlock there
// is shown selected), and the next match starts when they leave it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
  bool skinsBetweenMatches = false;

  void Update() override;
  const PlayerFigures& Figures() const { return figures_; }

 private:
  PlayerFigures figures_;
  bool started_ = false;
  bool deadSeen_ = false;
  bool startAsked_ = false;
  bool wasAlive_ = false;
  engine::Vec2 last_;
  int lastDirection_ = -1;
  int lastKills_ = 0;
};

}  // namespace vorple
