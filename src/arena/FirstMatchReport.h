#pragma once
// What a player's matches were like, for the headless summary: how long
// each life lasted from birth and from its first heading, how many ended
// within five seconds of that heading, and how many pellets lay in the
// player's view (the camera's rectangle at the starting zoom, 16:9, round
// the head) while it lived. A headless run starts from fresh records, so
// its first life is a first match.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace vorple {

class FirstMatchReport {
 public:
  static constexpr int kViewEveryFrames = 6;
  static constexpr float kQuickDeath = 5.0f;  // seconds after the first heading

  explicit FirstMatchReport(engine::Scene& scene) : scene_(scene) { viewCounts_.reserve(1 << 16); }

  // Call after every frame of the run.
  void AfterFrame();
  std::string Summary() const;

  struct Life {
    double born = 0.0, heading = -1.0, died = -1.0;  // game seconds; -1: not yet
  };
  const std::vector<Life>& Lives() const { return lives_; }

 private:
  engine::Scene& scene_;
  bool alive_ = false;
  std::vector<Life> lives_;
  std::vector<uint16_t> viewCounts_;
  int64_t frame_ = 0;
};

}  // namespace vorple
