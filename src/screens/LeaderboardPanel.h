#pragma once
// The desktop's leaderboard view: the three boards of the local game
// services side by side (best first, with dates). It opens when the game
// services are asked to show their leaderboards.
#include <array>

#include "screens/ServicePanel.h"

namespace engine::ui {
class Text;
}

namespace vorple {

class LeaderboardPanel : public ServicePanel {
 public:
  std::array<engine::ui::Text*, 3> columns{};  // longest snake, survival time, kills

 protected:
  engine::Event<>& Request(packages::sdk::LocalGameServices& services) override;
  void Fill(packages::sdk::LocalGameServices* services) override;
};

// The panel under `parent` (over every screen), hidden.
LeaderboardPanel& BuildLeaderboardPanel(engine::Scene& scene, engine::SceneObject& parent);

}  // namespace vorple
