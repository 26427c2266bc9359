#pragma once
// The desktop's achievements view: each achievement the local game services
// hold, with its progress and steps. It opens when the game services are
// asked to show their achievements.
#include "screens/ServicePanel.h"

namespace engine::ui {
class Text;
}

namespace vorple {

class AchievementsPanel : public ServicePanel {
 public:
  engine::ui::Text* list = nullptr;

 protected:
  engine::Event<>& Request(packages::sdk::LocalGameServices& services) override;
  void Fill(packages::sdk::LocalGameServices* services) override;
};

// The panel under `parent` (over every screen), hidden.
AchievementsPanel& BuildAchievementsPanel(engine::Scene& scene, engine::SceneObject& parent);

}  // namespace vorple
