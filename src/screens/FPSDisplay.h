#pragma once
// An optional debug overlay: the frame time, smoothed over roughly the last
// ten frames, and the frame rate it amounts to, e.g. "16.7 ms (60 fps)".
#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace vorple {

class FPSDisplay : public engine::Component {
 public:
  engine::ui::Text* fpsText = nullptr;  // set in the scene
  float deltaTime = 0.0f;               // smoothed frame time, seconds

  void Update() override;
};

}  // namespace vorple
