/*
 * Builds UI objects in layers: every control starts as a named scene object with a RectTransform,
 * gets its component, and is returned by reference so the caller can go on configuring it. Images
 * and texts are made through CreateRect, and buttons through CreateImage, so a RectLayout reaches
 * a control's transform in one place. Nothing is remembered between calls; the scene passed in
 * receives everything.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectLayout::ApplyTo(RectTransform& rt) const {
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
}

Canvas& CreateCanvas(Scene& scene, std::string name, Vec2 referenceResolution, float match) {
  SceneObject& o = scene.CreateObject(std::move(name));
  AddRectTransform(o);
  Canvas& c = o.AddComponent<Canvas>();
  c.referenceResolution = referenceResolution;
  c.matchWidthOrHeight = match;
  return c;
}

EventSystem& CreateEventSystem(Scene& scene, Input* input) {
  EventSystem& es = scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  es.input = input;
  return es;
}

FocusNavigator& CreateFocusNavigator(Scene& scene, Input* input, Color ringColor) {
  SceneObject& root = scene.CreateObject("FocusRingCanvas");
  AddRectTransform(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;  // the ring is placed in pixels
  canvas.sortingOrder = 10000;
  RectTransform& ring = CreateRect(scene, "FocusRing", &root, RectLayout::At({0, 0}, {}, {0, 0}));
  ring.pivot = {0, 0};
  constexpr float kBar = 4.0f;
  // Each bar stretches along one edge through its anchors and is kBar thick across it, with the
  // pivot on that edge so the thickness grows inward. For a 200 x 50 ring the top bar is 200 wide
  // and covers y 46 to 50; resizing the ring is enough to move all four.
  const RectLayout bars[] = {
      {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kBar}},  // top
      {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kBar}},  // bottom
      {{0, 0}, {0, 1}, {0, 0.5f}, {}, {kBar, 0}},  // left
      {{1, 0}, {1, 1}, {1, 0.5f}, {}, {kBar, 0}},  // right
  };
  for (const RectLayout& bar : bars) CreateImage(scene, "Bar", &ring.Object(), bar, {}, ringColor).raycastTarget = false;
  ring.Object().SetActive(false);
  // The navigator sits on the root, not on the ring, so it stays on an active object while the
  // ring is hidden.
  FocusNavigator& nav = root.AddComponent<FocusNavigator>();
  nav.input = input;
  nav.ring = &ring;
  return nav;
}

RectTransform& CreateRect(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout) {
  RectTransform& rt = AddRectTransform(scene.CreateObject(std::move(name), parent));
  layout.ApplyTo(rt);
  return rt;
}

Image& CreateImage(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout, const Sprite& sprite,
                   Color color) {
  Image& image = CreateRect(scene, std::move(name), parent, layout).Object().AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

Text& CreateText(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout, std::string text,
                 float fontSize, TextAnchor alignment, Color color) {
  Text& t = CreateRect(scene, std::move(name), parent, layout).Object().AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.color = color;
  return t;
}

Button& CreateButton(Scene& scene, std::string name, SceneObject* parent, const RectLayout& layout, const Sprite& background,
                     std::string label, float fontSize, Color labelColor) {
  // The name is copied here, not moved, because the label's name is built from it below.
  Image& image = CreateImage(scene, name, parent, layout, background);
  Button& button = image.Object().AddComponent<Button>();
  // This link is what lets UiRenderer find the button's tint for the image.
  button.targetGraphic = &image;
  if (!label.empty())
    CreateText(scene, name + "Label", &image.Object(), RectLayout::Fill(), std::move(label), fontSize,
               TextAnchor::MiddleCenter, labelColor);
  return button;
}

}  // namespace engine::ui
