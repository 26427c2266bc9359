#pragma once
// The first-run screen: the logo and Play, which opens the tutorial on the
// way to the first match. Escape asks whether to quit.
#include "screens/UIScreen.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
}

namespace vorple {

class FirstScreen : public UIScreen {
 public:
  engine::ui::Button* playButton = nullptr;

  void BuildPanel(engine::Scene& scene);
  void Handle_PlayButtonClick();
};

}  // namespace vorple
