#pragma once
// The desktop's game-services views share one shape: a card over every
// screen with a title and a Close button, closed by the button or Escape
// (its focus scope's back), opened when the local game services are asked
// for that view. Each view fills its card from the services as it opens.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui
namespace packages::sdk {
class LocalGameServices;
}

namespace vorple {

class ServicePanel : public engine::Component {
 public:
  engine::SceneObject* panel = nullptr;
  engine::ui::Button* closeButton = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  bool Shown() const;

  // For key focus: the control focused first, and what Escape does.
  engine::ui::Button* DefaultControl() const { return closeButton; }
  void Back() { Hide(); }

 protected:
  // The request this view answers.
  virtual engine::Event<>& Request(packages::sdk::LocalGameServices& services) = 0;
  // Fills the card; `services` may be null (nothing to list).
  virtual void Fill(packages::sdk::LocalGameServices* services) = 0;

 private:
  engine::Event<>::Token showToken_{};
};

// The hidden card of `view` (already on `holder`): backdrop, card, title and
// Close button. Returns the card the view puts its contents on.
engine::ui::RectTransform& BuildServiceCard(engine::Scene& scene, engine::SceneObject& holder, ServicePanel& view,
                                            std::string_view title);

}  // namespace vorple
