/*
 * Builds the minimap's object tree once and hands the Minimap component pointers to the parts it
 * works with. The root carries the component and has two children, the tab and the panel; the map
 * square, its bands and its dots hang under the panel. Both buttons call Toggle on the same
 * component. Siblings are created from back to front, so the order of the calls is also the
 * drawing order.
 */
#include "screens/MinimapView.h"

#include <string>

#include "match/ArtNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "match/Minimap.h"

namespace vorple {

namespace ui = engine::ui;
using engine::Color;

namespace {

constexpr float kSide = 250.0f;  // the map square, canvas units
constexpr float kTab = 44.0f;

engine::Sprite Picture(std::string_view name) {
  engine::Sprite s;
  s.texture = name;
  return s;
}

// A plain square centred on its parent. It ignores the pointer, so a click on it reaches the
// button on the map underneath.
ui::Image& Square(engine::Scene& scene, const char* name, engine::SceneObject& parent, float side, Color color) {
  ui::Image& image = ui::CreateImage(scene, name, &parent, ui::RectLayout::At({0.5f, 0.5f}, {}, {side, side}),
                                     Picture(art::kPlain), color);
  image.raycastTarget = false;
  return image;
}

}  // namespace

Minimap& BuildMinimap(engine::Scene& scene, engine::SceneObject& parent) {
  // The root is 250 by 294: the panel takes the lower 250 and the tab the top 40, which leaves a
  // gap of 4 between them.
  ui::RectTransform& root =
      ui::CreateRect(scene, "Minimap", &parent, ui::RectLayout::At({0, 1}, {24, -24}, {kSide, kSide + kTab}));
  auto& minimap = root.Object().AddComponent<Minimap>();

  ui::Button& tab = ui::CreateButton(scene, "MinimapTab", &root.Object(),
                                     {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kTab - 4}}, Picture(art::kPlain),
                                     "MAP  (M)", 26, {0.85f, 0.9f, 1, 1});
  tab.Object().GetComponent<ui::Image>()->color = {0.04f, 0.05f, 0.09f, 0.92f};
  // The lambda holds a reference to the component, which is sound because the button is a child of
  // the object that carries it.
  tab.onClick.AddListener([&minimap] { minimap.Toggle(); });

  ui::RectTransform& panel =
      ui::CreateRect(scene, "MinimapPanel", &root.Object(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {kSide, kSide}});
  // The map itself: the danger band out to its border, a click on it hides it.
  ui::Image& map = ui::CreateImage(scene, "Map", &panel.Object(), ui::RectLayout::At({0.5f, 0.5f}, {}, {kSide, kSide}),
                                   Picture(art::kPlain),
                                   {0.42f, 0.07f, 0.08f, 0.88f});
  ui::Button& hide = map.Object().AddComponent<ui::Button>();
  hide.onClick.AddListener([&minimap] { minimap.Toggle(); });
  minimap.map = &map;
  minimap.warningBand = &Square(scene, "WarningBand", map.Object(), kSide * 0.85f, {0.55f, 0.4f, 0.08f, 0.92f});
  // The squares are nested by size: 250 for the map, 212.5 for the warning band and 200 for the
  // arena. What stays visible is a danger rim 18.75 wide and, inside it, a warning rim 6.25 wide.
  // The arena must come after the band or the band would cover it.
  minimap.safeSquare = &Square(scene, "Arena", map.Object(), kSide * 0.8f, {0.07f, 0.1f, 0.2f, 0.96f});
  const Color snakeColours[Minimap::kSnakes] = {{1.0f, 0.45f, 0.3f, 1}, {1.0f, 0.7f, 0.25f, 1}, {0.9f, 0.4f, 0.8f, 1},
                                                {0.45f, 0.75f, 1.0f, 1}, {0.6f, 0.9f, 0.5f, 1}};
  // Five colours are listed above; a larger kSnakes would still compile and give the extra dots
  // Color's default value.
  for (int i = 0; i < Minimap::kSnakes; ++i) {
    ui::Image& dot = ui::CreateImage(scene, "Snake", &map.Object(), ui::RectLayout::At({0.5f, 0.5f}, {}, {8, 8}),
                                     Picture(art::kDpadKnob), snakeColours[i]);
    dot.raycastTarget = false;
    minimap.snakeDots[static_cast<size_t>(i)] = &dot;
  }
  // Created last, and larger than the snake dots at 12 against 8, so the player's dot stays
  // visible where dots overlap.
  ui::Image& player = ui::CreateImage(scene, "Player", &map.Object(), ui::RectLayout::At({0.5f, 0.5f}, {}, {12, 12}),
                                      Picture(art::kDpadKnob), Color::White());
  player.raycastTarget = false;
  minimap.playerDot = &player;
  // The tab is outside this object, so it remains on screen when the panel alone is switched off.
  minimap.panel = &panel.Object();
  return minimap;
}

}  // namespace vorple
