#pragma once
// "Quit vorple.io?" over the first screen and the menu: Enter (or Quit)
// leaves the game, Escape (or Stay) closes the prompt. While it is up it
// alone takes the keys.
#include "engine/core/Singleton.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace vorple {

class QuitPrompt : public engine::SceneSingleton<QuitPrompt> {
 public:
  engine::ui::Button* quitButton = nullptr;
  engine::ui::Button* stayButton = nullptr;
  engine::SceneObject* panel = nullptr;

  void Awake() override { RegisterInstance(); }
  void Ask();
  void Close();
  bool IsOpen() const;
  void Handle_QuitButtonClick();

  // Builds the prompt (hidden) on its own canvas above the screens.
  static QuitPrompt& Build(engine::Scene& scene);
};

}  // namespace vorple
