#pragma once
// The AI play-quality report of a headless run. Only the AI snakes near the
// player decide (the rest are paused), so the player's snake is kept in the
// middle of the arena: parked there standing still, or patrolling a square
// around the centre by a trivial rule, which keeps waking the snakes on its
// way (a parked player is soon left with only paused snakes around it). The
// patroller steps round a tail a few units ahead, as anyone watching the
// screen would; one that drove blindly into every tail on its road measured
// itself rather than the AI. A player that dies starts a fresh match, and
// each death is judged: cut off (nothing lay ahead half a second before),
// turned into a tail, ran into one it had seen, head-on, or the zone. The
// report watches the AI snakes frame by frame and prints, per AI-minute (a
// minute of one AI snake alive and not paused, that is deciding): pellets
// eaten, deaths by cause, the median life length, reversals on the spot
// (must be 0) and what a decision costs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "match/GameManager.h"
#include "match/LookAhead.h"

namespace engine {
class Scene;
}

namespace vorple {

enum class PlayerRule { Still, Patrol };

class AIReport {
 public:
  // Half the side of the patrolled square.
  static constexpr float kPatrolHalfSide = 40.0f;
  // How far ahead the patroller looks for a tail to step round, units.
  static constexpr float kPatrolLookAhead = 3.0f;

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
  // What the player's death just now came from, judged by what lay ahead of
  // its head in the moments before.
  enum class DeathKind : int { CutOff, TurnedInto, RanIntoSeen, HeadOn, Zone, Other, Count };
  void ParkPlayer();
  void SteerPlayer();
  void WatchPlayer(double now);
  DeathKind JudgeDeath() const;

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

  // The player, frame by frame: how long a tail has lain within
  // kSeeAhead straight ahead, and when it last turned.
  static constexpr float kSeeAhead = 12.0f;
  bool playerAlive_ = false;
  engine::Vec2 playerHeading_{};
  double playerTurnedAt_ = -1.0;
  double blockedAheadSince_ = -1.0;
  double lastSeenAliveAt_ = 0.0;
  std::array<int64_t, static_cast<size_t>(DeathKind::Count)> deathKinds_{};
  DeathCounts deathsSeen_{};  // the director's count at this life's birth
  std::vector<float> killerDistances_;  // killer's head from the player's, at each crash
  std::vector<float> killerLengths_;    // the killer's length, at each crash or smash
  LookAhead look_;
};

}  // namespace vorple
