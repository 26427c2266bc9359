/*
 * Small builders that compose the engine's UI factory calls into the pieces screens are made of.
 * The larger ones, the two-button overlay and the pass-on panel, are put together from
 * AddBackdrop, AddButton and AddFocusScope. The objects belong to the scene; callers receive
 * references or pointers for wiring them further.
 */
#include "screens/ScreenWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vorple {

engine::ui::Image& AddBackdrop(engine::Scene& scene, engine::SceneObject& screen, engine::Color color) {
  return engine::ui::CreateImage(scene, "Backdrop", &screen, engine::ui::RectLayout::Fill(), {}, color);
}

engine::ui::Button& AddButton(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                              const engine::ui::RectLayout& layout, const std::string& label, engine::Color color,
                              float fontSize) {
  engine::ui::Button& b = engine::ui::CreateButton(scene, name, &parent, layout, {}, label, fontSize);
  // The factory call takes no colour, so it is set on the button's image afterwards, if there is
  // one.
  if (auto* image = b.Object().GetComponent<engine::ui::Image>()) image->color = color;
  return b;
}

// Neither button gets a listener and the scope gets no back action, so the caller has to add them.
// Only the panel is hidden; root stays active for the overlay's component. The button centres are
// 400 apart and each is 340 wide, which leaves a gap of 60.
TwoButtonOverlay BuildTwoButtonOverlay(engine::Scene& scene, const std::string& name, int sortingOrder,
                                       const std::string& title, const std::string& first, const std::string& second) {
  namespace ui = engine::ui;
  TwoButtonOverlay o;
  o.root = &ui::CreateCanvas(scene, name + "Canvas").Object();
  o.root->GetComponent<ui::Canvas>()->sortingOrder = sortingOrder;
  o.panel = &ui::CreateRect(scene, name + "Panel", o.root, ui::RectLayout::Fill()).Object();
  AddBackdrop(scene, *o.panel, {0.0f, 0.0f, 0.0f, 0.65f});
  ui::CreateText(scene, "Title", o.panel, ui::RectLayout::At({0.5f, 0.5f}, {0, 140}, {1200, 130}), title, 88);
  o.first = &AddButton(scene, first, *o.panel, ui::RectLayout::At({0.5f, 0.5f}, {-200, -60}, {340, 110}), first);
  o.second = &AddButton(scene, second, *o.panel, ui::RectLayout::At({0.5f, 0.5f}, {200, -60}, {340, 110}), second,
                        kQuietButtonColor);
  o.scope = &AddFocusScope(*o.panel, o.first, nullptr);
  o.scope->modal = true;
  o.panel->SetActive(false);
  return o;
}

engine::ui::FocusScope& AddPassOnPanel(engine::Scene& scene, engine::SceneObject& screen, const std::string& title,
                                       const std::string& button, std::function<void()> action) {
  namespace ui = engine::ui;
  AddBackdrop(scene, screen);
  ui::CreateText(scene, "Title", &screen, ui::RectLayout::At({0.5f, 0.5f}, {0, 120}, {1400, 130}), title, 80);
  ui::Button& b = AddButton(scene, button, screen, ui::RectLayout::At({0.5f, 0.5f}, {0, -80}, {400, 120}), button);
  // The listener must be added before std::move gives the action to the scope; the other way
  // round, the button would get a moved-from function.
  b.onClick.AddListener(action);
  return AddFocusScope(screen, &b, std::move(action));
}

// defaultControl may be null for a screen that should focus nothing, as the match screen does.
engine::ui::FocusScope& AddFocusScope(engine::SceneObject& screen, engine::ui::Selectable* defaultControl,
                                      std::function<void()> onBack) {
  auto& scope = screen.AddComponent<engine::ui::FocusScope>();
  scope.defaultControl = defaultControl;
  scope.onBack = std::move(onBack);
  return scope;
}

}  // namespace vorple
