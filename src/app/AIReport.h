#pragma once
// The AI play-quality report of a headless run. The player's snake is parked
// in the middle of the arena, standing still, so the AI snakes around it run
// their full decision loop the whole time; the report watches them frame by
// frame and prints, per AI-minute (a minute of one AI snake alive and not
// paused, that is deciding): pellets eaten, deaths by cause, the median life
// length, reversals on the spot (must be 0) and what a decision costs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace vorple::app {

class AIReport {
 public:
  explicit AIReport(engine::Scene& scene) : scene_(scene) {}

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
  };
  void ParkPlayer();

  engine::Scene& scene_;
  bool parked_ = false;
  std::vector<Watch> watch_;
  std::vector<float> lives_;  // finished lives, game seconds
  double activeSeconds_ = 0.0;
  double aliveSeconds_ = 0.0;
  int64_t reversals_ = 0;
};

}  // namespace vorple::app
