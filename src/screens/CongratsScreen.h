#pragma once
// Announces each newly unlocked skin in turn; its close button shows the
// next one, and with none left goes on to the screenshot, skins or menu
// screen. The share button shares a picture of the skin.
#include <string>

#include "screens/UIScreen.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

class CongratsScreen : public UIScreen {
 public:
  static constexpr const char* kChooseText = "Hey! Check out #vorpleio. I've got a new skin! ";

  engine::ui::Button *closeButton = nullptr, *instagramButton = nullptr;
  engine::ui::Image *skinHead = nullptr, *skinTail = nullptr;
  engine::ui::Text* skinNameText = nullptr;
  engine::ui::Text* statusText = nullptr;  // where the last share went
  std::string nameOfSkin;
  int currentIndex = -1;

  void BuildPanel(engine::Scene& scene);
  void ShowScreen() override;
  void ChangeStatus();
  // Disables the button, takes a shot of the skin (or reuses the last one of
  // it) and shares it; the button comes back with the share.
  void ShareOnInstagram();

 private:
  void ShareSkinShot();
};

}  // namespace vorple
