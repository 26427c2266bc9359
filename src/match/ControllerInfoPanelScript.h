#pragma once
// The hint over a freshly spawned, standing snake: it asks for the first
// heading in the words of the controller in use, once per spawn, and goes
// away at the first heading.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace vorple {

class ControllerInfoPanelScript : public engine::Component {
 public:
  engine::ui::Text* InfoText = nullptr;
  engine::SceneObject* Panel = nullptr;  // the backing; shown and hidden with the text
  std::string message1 = "CHOOSE A DIRECTION\nTO START";
  std::string message2 = "SWIPE ANY DIRECTION\nTO START";

  void Update() override;

 private:
  bool isChange = true;
};

}  // namespace vorple
