#pragma once
// Building blocks for laying out UI in code (the scene assembly builds every
// screen this way): a rectangle placed by a RectLayout, and the common controls
// on top of it, each with the parts it needs already wired (a button's image
// is its target graphic, its label a stretched child that does not catch
// pointers).
//
//   auto& play = ui::CreateButton(scene, "Play", panel, ui::RectLayout::At({0.5f, 0}, {0, 80}, {320, 96}),
//                                 buttonSprite, "Play", 48);
//   play.onClick.AddListener([this] { Handle_PlayButtonClick(0); });
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Input;
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class EventSystem;
class FocusNavigator;
class Image;
class RectTransform;

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size{100.0f, 100.0f};

  // A fixed-size rectangle at one anchor point (pivot on the same point, so
  // At({1, 1}, {-20, -20}, ...) sits 20 units in from the top-right corner).
  static RectLayout At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }
  // Covering the parent, inset on every side.
  static RectLayout Fill(float inset = 0.0f) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}}; }
  void ApplyTo(RectTransform& rt) const;
};

// A root canvas scaling from a reference resolution.
Canvas& CreateCanvas(Scene& scene, std::string name, Vec2 referenceResolution = {1920, 1080}, float match = 0.5f);
// The scene's event system, reading the given input (null = the located one).
EventSystem& CreateEventSystem(Scene& scene, Input* input = nullptr);

RectTransform& CreateRect(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout = {});
Image& CreateImage(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout, const Sprite& sprite = {},
                   Color color = Color::White());
Text& CreateText(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout, std::string text,
                 float fontSize = 32.0f, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());
// The scene's key focus with its ring: a frame of four thin bars on a canvas
// of its own, drawn over every other canvas, that catches no pointer.
FocusNavigator& CreateFocusNavigator(Scene& scene, Input* input = nullptr, Color ringColor = {1.0f, 0.85f, 0.2f, 1.0f});
// A button: an image (its target graphic) with an optional centred label.
Button& CreateButton(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout, const Sprite& background,
                     std::string label = {}, float fontSize = 32.0f, Color labelColor = Color::White());

}  // namespace engine::ui
