#pragma once
// One JSON line of match state, for tools and tests that read a running
// match from outside: frame, game time, current screen, every snake and the
// pellet counts. Later features add their own members through Contribute.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace vorple::app {

class StateDump {
 public:
  using Contributor = std::function<void(nlohmann::json& line)>;

  explicit StateDump(engine::Scene& scene) : scene_(scene) {}
  // Adds members to every line after the match's own.
  void Contribute(Contributor contributor) { contributors_.push_back(std::move(contributor)); }
  // The state now, as one line of JSON (no trailing newline).
  std::string Line() const;

 private:
  engine::Scene& scene_;
  std::vector<Contributor> contributors_;
};

}  // namespace vorple::app
