#pragma once
// The AI play-quality report of a headless run. Only the AI snakes near the
// player decide (the rest are paused), so the player's snake is kept in the
// middle of the arena: parked there standing still, or patrolling a square
// around the centre by a trivial rule, which keeps waking the snakes on its
// way (a parked player is soon left with only paused snakes around it). A
// player that dies starts a fresh match. The report watches the AI snakes
// frame by frame and prints, per AI-minute (a minute of one AI snake alive
// and not paused, that is deciding): pellets eaten, deaths by cause, the
// median life length, reversals on the spot (must be 0) and what a decision
// costs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace vorple {

enum class PlayerRule { Still, Patrol };

class AIReport {
 public:
  // Half the side of the patrolled square.
  static constexpr float kPatrolHalfSide = 40.0f;

  AIReport(engine::Scene& scene, PlayerRule rule) : scene_(scene), rule_(rule) { lives_.reserve(4096); }

  // Call after every frame of the run.
  void AfterFrame();
  // The report lines; times the decision of every living AI snake once more
  // (outside the run, so the play is not disturbed).
  std::string Summary();

 private:
  struct Watch {
    bool alive = false;
    double bornAt = 0.0;
    engine::Vec2 heading{};
    bool paused = false;
    bool outside = false;  // beyond the warning edge at the last frame
  };
  void ParkPlayer();
  void SteerPlayer();

  engine::Scene& scene_;
  PlayerRule rule_;
  bool parked_ = false;
  double playerDeadSince_ = -1.0;
  int64_t restarts_ = 0;
  int playerKills_ = 0;       // AI snakes that ran into the player, in lives already over
  int playerLifeKills_ = 0;   // and in the current life
  std::vector<Watch> watch_;
  std::vector<float> lives_;  // finished lives, game seconds
  double activeSeconds_ = 0.0;
  double aliveSeconds_ = 0.0;
  int64_t reversals_ = 0;
  int64_t outsideDeathsPaused_ = 0;  // died beyond the warning edge while paused
  int64_t outsideDeathsDeciding_ = 0;
};

}  // namespace vorple
