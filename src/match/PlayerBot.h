#pragma once
// A simple stand-in player for smoke tests, benchmarks and screenshots: a
// few times a second it weighs the three headings it may take (straight on,
// left, right) by the pellets ahead and the snakes and arena edge in the
// way, and steers through the player's ChooseDirection like a real player.
// It keeps its heading unless another one is clearly better, so it does
// not wobble, and turns away at once when something is close ahead.
#include <array>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit2D.h"
#include "match/GameTypes.h"

namespace engine {
class Collider2D;
}

namespace vorple {

class PlayerCharacter;

class PlayerBot : public engine::Component {
 public:
  PlayerCharacter* player = nullptr;
  int thinkEveryFrames = 4;
  float lookAhead = 9.0f;   // how far ahead pellets count, world units
  float edgeMargin = 6.0f;  // keep this far inside the safe square

  void Update() override;

  // How good heading `d` looks now; higher is better.
  float Score(UnitDirection d);
  int Decisions() const { return decisions_; }

 private:
  int frame_ = 0;
  int decisions_ = 0;
  std::array<engine::Collider2D*, 64> pellets_{};
  std::array<engine::RaycastHit2D, 16> hits_{};
};

}  // namespace vorple
