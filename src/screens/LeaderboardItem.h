#pragma once
// One row of the in-match ranking: the skin, "#n", the name and the score.
// Writing a row reuses its texts' storage, so a steady ranking allocates
// nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

class LeaderboardItem : public engine::Component {
 public:
  engine::ui::Image* skinImage = nullptr;
  engine::ui::Text* indexText = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* scoreText = nullptr;
  engine::ui::Image* lineImage = nullptr;

  void SetData(const engine::Sprite& skinSprite, std::string_view name, int score, engine::Color color);
  void SetData(int rank, const engine::Sprite& skinSprite, std::string_view name, int score, engine::Color color);
};

}  // namespace vorple
