#pragma once
// "Paused" over a match: Escape in a match or minimising the window brings it
// up and stops game time; Resume (Escape, Enter or a click) gives the time
// back, Menu ends the match as a death, recorded like any other. Losing the
// window's focus alone pauses nothing.
#include "engine/core/Singleton.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace vorple {

class PauseOverlay : public engine::SceneSingleton<PauseOverlay> {
 public:
  engine::ui::Button* resumeButton = nullptr;
  engine::ui::Button* menuButton = nullptr;
  engine::SceneObject* panel = nullptr;

  void Awake() override { RegisterInstance(); }
  // Minimised during a match: pause it.
  void OnApplicationPause(bool paused) override;

  void Pause();
  void Resume();
  bool IsPaused() const;
  void Handle_MenuButtonClick();

  static PauseOverlay& Build(engine::Scene& scene);

 private:
  float timeScaleBefore_ = 1.0f;
};

}  // namespace vorple
