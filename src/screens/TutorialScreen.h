#pragma once
// The tutorial: a short clip of how to steer, eat and win, with its progress
// bar and one button: "Start Game" on the way to a match (it starts one at
// once), "Close" from the menu. Escape goes back to the screen it came from.
#include "engine/ui/VideoClip.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class Slider;
class Text;
class VideoPlayer;
}  // namespace engine::ui

namespace vorple {

// The clip's frames: 48 at 12 frames a second, 640 x 360, drawn by the app.
engine::ui::VideoClip MakeTutorialClip();

class TutorialScreen : public UIScreen {
 public:
  // Where the tutorial was opened from: 1 from Play, 0 from its button.
  static inline int from = 0;
  static constexpr const char* kTutorialShowedKey = "TutorialShowed";
  static bool TutorialShowed();
  static void SetTutorialShowed(bool shown);

  engine::ui::VideoPlayer* TutorialVideo = nullptr;
  engine::ui::VideoClip TutorialVideoClip;
  engine::ui::Slider* TutorialDuration = nullptr;
  engine::ui::Button* CloseButton = nullptr;
  engine::ui::Text* CloseButtonText = nullptr;

  void BuildPanel(engine::Scene& scene);
  // False (and the player keeps no clip) when the clip has no frames.
  bool SetClip(engine::ui::VideoClip clip);

  void ShowScreen() override;
  void HideScreen() override;
  void Update() override;
  // Escape: back where the player came from.
  void Back();

 private:
  void Handle_CloseButton();
  UIScreenType cameFrom_ = UIScreenType::Menu;
  bool shown_ = false;
};

}  // namespace vorple
