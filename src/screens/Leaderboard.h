#pragma once
// The in-match ranking on the HUD: once a second, while shown, the snakes
// are ordered by score (ties keep their last order), each living snake's
// place is written to its `rank`, the top rows show the leaders and the
// player's own row shows the player's true place. Rows without a living
// snake to show are hidden rather than left stale. A pass allocates nothing.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace vorple {

class Character;
class LeaderboardItem;

class Leaderboard : public engine::Component {
 public:
  std::vector<LeaderboardItem*> leaderboardItems;  // top first
  LeaderboardItem* playerRank = nullptr;
  engine::ui::Text* playerSurvival = nullptr;
  engine::ui::Text* playerKill = nullptr;
  engine::ui::Text* playerLenght = nullptr;

  // The routine ends by itself when the HUD is hidden.
  void OnEnable() override;

  // One refresh (the routine runs it every second).
  void RefreshPass();
  const std::vector<Character*>& Characters() const { return characters; }

 private:
  engine::Routine RefreshRoutine();

  std::vector<Character*> characters;
};

}  // namespace vorple
