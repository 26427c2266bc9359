#pragma once
// A scene with an event system, an injectable input and one canvas at the
// reference resolution (1920x1080, so canvas units are screen pixels).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

struct UiScene {
  engine::Scene scene;
  engine::Input input;
  engine::ui::EventSystem* events = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::SceneObject* root = nullptr;

  explicit UiScene(engine::Vec2 screen = {1920, 1080}) {
    input.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    auto& es = scene.CreateObject("EventSystem");
    events = &es.AddComponent<engine::ui::EventSystem>();
    events->input = &input;
    root = &scene.CreateObject("Canvas");
    engine::ui::AddRectTransform(*root);
    canvas = &root->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(screen);
    Frame();
  }

  // A rectangle at (x, y) of size (w, h) in its parent's space, from the
  // parent's bottom-left corner, with an image so pointers can hit it.
  engine::SceneObject& Box(const std::string& name, float x, float y, float w, float h,
                           engine::SceneObject* parent = nullptr, bool image = true) {
    auto& o = scene.CreateObject(name, parent ? parent : root);
    auto& rt = engine::ui::AddRectTransform(o);
    rt.SetAnchor({0, 0});
    rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    if (image) o.AddComponent<engine::ui::Image>();
    return o;
  }

  void Frame(float dt = 1.0f / 60.0f) {
    input.BeginFrame();
    scene.Step(dt);
  }
  void Tap(int id, engine::Vec2 p) {
    input.PointerDown(id, p);
    input.PointerUp(id, p);
    Frame();
  }
};

}  // namespace uitest
