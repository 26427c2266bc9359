#include "screens/ScreenWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"

namespace vorple {

engine::ui::Image& AddBackdrop(engine::Scene& scene, engine::SceneObject& screen, engine::Color color) {
  return engine::ui::CreateImage(scene, "Backdrop", &screen, engine::ui::RectLayout::Fill(), {}, color);
}

engine::ui::Button& AddButton(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                              const engine::ui::RectLayout& layout, const std::string& label, engine::Color color,
                              float fontSize) {
  engine::ui::Button& b = engine::ui::CreateButton(scene, name, &parent, layout, {}, label, fontSize);
  if (auto* image = b.Object().GetComponent<engine::ui::Image>()) image->color = color;
  return b;
}

engine::ui::FocusScope& AddFocusScope(engine::SceneObject& screen, engine::ui::Selectable* defaultControl,
                                      std::function<void()> onBack) {
  auto& scope = screen.AddComponent<engine::ui::FocusScope>();
  scope.defaultControl = defaultControl;
  scope.onBack = std::move(onBack);
  return scope;
}

}  // namespace vorple
