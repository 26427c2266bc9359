#pragma once
// The line under a share button that says where the share went: "Saved to
// {path}" or "Could not save the picture". It hears the desktop share folder
// while its object is active and starts empty each time it is shown; with
// no share folder (headless, tests without one) it stays empty.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Text;
}
namespace packages::sdk {
struct ShareResult;
}

namespace vorple {

class ShareStatusLine : public engine::Component {
 public:
  engine::ui::Text* text = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const packages::sdk::ShareResult& result);

  engine::Event<const packages::sdk::ShareResult&>::Token token_{};
};

}  // namespace vorple
