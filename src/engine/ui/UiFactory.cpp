#include "engine/ui/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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
  Image& image = CreateImage(scene, name, parent, layout, background);
  Button& button = image.Object().AddComponent<Button>();
  button.targetGraphic = &image;
  if (!label.empty())
    CreateText(scene, name + "Label", &image.Object(), RectLayout::Fill(), std::move(label), fontSize,
               TextAnchor::MiddleCenter, labelColor);
  return button;
}

}  // namespace engine::ui
