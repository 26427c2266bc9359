#pragma once
// A small picture of one skin (its tail and head) that a shared screenshot
// carries.
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace vorple {

class SkinShotCanvas : public engine::Component {
 public:
  engine::ui::Image* tailImage = nullptr;
  engine::ui::Image* headImage = nullptr;

  // Puts the catalogue entry's tail and head sprites into the two images.
  void SetSkin(int skinIndex);
};

}  // namespace vorple
