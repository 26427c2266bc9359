#pragma once
// The choice of on-screen controller: three cards (d-pad right, dynamic
// joystick, d-pad left), exactly one selected; a tap on a card stores the
// choice at once. Close (or Escape) goes back to the menu.
#include <string>

#include <functional>
#include "engine/core/Component.h"
#include "match/GameTypes.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

class SettingsControllerItem : public engine::Component {
 public:
  static constexpr const char* SELECTED_TEXT = "Selected";
  static constexpr const char* SELECT_TEXT = "Select";

  ControllerType controllerType = ControllerType::Left;
  engine::ui::Image* hover = nullptr;
  engine::ui::Button* selectButton = nullptr;
  engine::ui::Image* selectImage = nullptr;
  engine::ui::Text* buttonLabel = nullptr;

  bool Selected() const { return selected; }
  void SetStatus(bool selected);
  void Handle_SelectButton();
  std::function<void(ControllerType)> onItemSelected;

 private:
  bool selected = false;
};

class SettingsScreen : public UIScreen {
 public:
  SettingsControllerItem *leftController = nullptr, *dynamicController = nullptr, *rightController = nullptr;
  engine::ui::Button* closeButton = nullptr;
  SettingsControllerItem* selectedController = nullptr;

  void BuildPanel(engine::Scene& scene);
  void ShowScreen() override;
  void SelectController(ControllerType type);
  void Handle_CloseButton();
};

}  // namespace vorple
