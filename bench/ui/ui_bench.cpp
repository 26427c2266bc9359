// Steady-state cost of the UI: drawing a menu-sized canvas into a draw list
// and a frame of the event system routing pointer moves over it, with the
// heap allocations each makes per frame; and the in-match HUD drawn by the
// offscreen software renderer at 1920x1080, against a bare clear.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Six panels of 20 buttons, each button an image with a text label, plus a
// rich-text header per panel: about 260 objects, more than any screen has.
struct Menu {
  Scene scene;
  Input input;
  SceneObject* root = nullptr;
  Menu() {
    input.SetScreenSize(1920, 1080);
    auto& es = scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    es.input = &input;
    root = &scene.CreateObject("Canvas");
    AddRectTransform(*root);
    root->AddComponent<Canvas>();
    for (int p = 0; p < 6; ++p) {
      auto& panel = scene.CreateObject("panel", root);
      auto& prt = AddRectTransform(panel);
      prt.SetAnchor({0, 0});
      prt.pivot = {0, 0};
      prt.anchoredPosition = {20.0f + 310.0f * static_cast<float>(p), 40};
      prt.sizeDelta = {300, 1000};
      panel.AddComponent<CanvasGroup>().alpha = 0.9f;
      panel.AddComponent<ui::Image>().sprite.texture = "panel";
      auto& header = scene.CreateObject("header", &panel);
      auto& hrt = AddRectTransform(header);
      hrt.anchorMin = {0, 1};
      hrt.anchorMax = {1, 1};
      hrt.pivot = {0.5f, 1};
      hrt.sizeDelta = {0, 60};
      header.AddComponent<Text>().text = "Best <color=#ffd400>1234</color> m";
      for (int b = 0; b < 20; ++b) {
        auto& bo = scene.CreateObject("button", &panel);
        auto& brt = AddRectTransform(bo);
        brt.SetAnchor({0.5f, 0});
        brt.pivot = {0.5f, 0};
        brt.anchoredPosition = {0, 10.0f + 46.0f * static_cast<float>(b)};
        brt.sizeDelta = {260, 40};
        auto& img = bo.AddComponent<ui::Image>();
        img.sprite.texture = "button";
        bo.AddComponent<Button>().targetGraphic = &img;
        auto& label = scene.CreateObject("label", &bo);
        AddRectTransform(label).Stretch();
        label.AddComponent<Text>().text = "Button " + std::to_string(b);
      }
    }
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() {
    input.BeginFrame();
    scene.Step(1.0f / 60.0f);
  }
};

void ReportAllocations(benchmark::State& state, const bench::AllocScope& scope) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

void BM_UiDraw(benchmark::State& state) {
  Menu menu;
  UiRenderer renderer;
  FixedTextMeasure measure;
  DrawList list;
  for (int i = 0; i < 3; ++i) {  // warm the buffers
    list.Clear();
    renderer.Render(menu.scene, {1920, 1080}, measure, list);
  }
  bench::AllocScope allocs;
  for (auto _ : state) {
    list.Clear();
    renderer.Render(menu.scene, {1920, 1080}, measure, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  ReportAllocations(state, allocs);
  state.counters["quads"] = static_cast<double>(list.TriangleCount() / 2);
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

// The in-match HUD: a translucent leaderboard of ten rich-text rows, the
// player's stats, a d-pad, a screenshot button and three icons -- about an
// eighth of the screen, which is what a software renderer pays for.
struct Hud {
  Scene scene;
  SceneObject* root = nullptr;
  Hud() {
    root = &scene.CreateObject("Canvas");
    AddRectTransform(*root);
    root->AddComponent<Canvas>();
    auto box = [&](SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) -> SceneObject& {
      auto& o = scene.CreateObject("box", parent);
      auto& rt = AddRectTransform(o);
      rt.SetAnchor(anchor);
      rt.pivot = anchor;
      rt.anchoredPosition = pos;
      rt.sizeDelta = size;
      return o;
    };
    auto& board = box(root, {0, 1}, {16, -16}, {320, 420});
    board.AddComponent<ui::Image>().color = {0, 0, 0, 0.45f};
    for (int i = 0; i < 10; ++i) {
      auto& row = box(&board, {0, 1}, {12, -12.0f - 40.0f * static_cast<float>(i)}, {296, 36});
      auto& t = row.AddComponent<Text>();
      t.text = "<color=#ffd400>" + std::to_string(i + 1) + ".</color> Snake " + std::to_string(i) + "  " + std::to_string(500 - i * 37);
      t.fontSize = 26;
      t.alignment = TextAnchor::MiddleLeft;
    }
    for (int i = 0; i < 3; ++i) {
      auto& stat = box(root, {1, 1}, {-24, -130.0f - 42.0f * static_cast<float>(i)}, {300, 40});
      auto& t = stat.AddComponent<Text>();
      t.text = "Length 142";
      t.alignment = TextAnchor::MiddleRight;
    }
    box(root, {0, 0}, {60, 60}, {300, 300}).AddComponent<ui::Image>().sprite.texture = "dpad";
    box(root, {1, 0}, {-40, 40}, {100, 100}).AddComponent<ui::Image>().sprite.texture = "icon";
    for (int i = 0; i < 3; ++i)
      box(root, {1, 1}, {-16.0f - 104.0f * static_cast<float>(i), -24}, {88, 88}).AddComponent<ui::Image>().sprite.texture =
          "icon";
    scene.Step(1.0f / 60.0f);
  }
};

// The software renderer drawing the HUD at 1920x1080 (real font, glyphs
// cached): the UI's share of an offscreen match frame.
void BM_HudOffscreenDraw(benchmark::State& state) {
  Hud hud;
  TextureStore textures;
  textures.Add("dpad", engine::Image(64, 64, {255, 255, 255, 160}));
  textures.Add("icon", engine::Image(32, 32, {255, 255, 255, 255}));
  sdl::OffscreenRenderer off(1920, 1080, textures);
  if (!off.Ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  UiRenderer renderer;
  DrawList list;
  for (int i = 0; i < 3; ++i) {  // glyphs cached, buffers warm
    list.Clear();
    renderer.Render(hud.scene, {1920, 1080}, off.Renderer().Measure(), list);
    off.Renderer().Draw(list);
  }
  for (auto _ : state) {
    list.Clear();
    renderer.Render(hud.scene, {1920, 1080}, off.Renderer().Measure(), list);
    off.Renderer().Draw(list);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HudOffscreenDraw)->Unit(benchmark::kMicrosecond);

// Clearing the 1920x1080 surface alone, the floor under every offscreen frame.
void BM_OffscreenClear(benchmark::State& state) {
  TextureStore textures;
  sdl::OffscreenRenderer off(1920, 1080, textures);
  if (!off.Ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) off.Renderer().Clear(Color::Black());
}
BENCHMARK(BM_OffscreenClear)->Unit(benchmark::kMicrosecond);

// A frame in which the mouse crosses the buttons (two moves, so enter and
// exit fire) and a touch taps one.
void BM_UiEventFrame(benchmark::State& state) {
  Menu menu;
  float x = 0;
  auto frame = [&] {
    x = x > 1900 ? 0 : x + 7;
    menu.input.PointerMove(kMousePointerId, {x, 500});
    menu.input.PointerMove(kMousePointerId, {x + 3, 530});
    menu.input.PointerDown(0, {180, 80});
    menu.input.PointerUp(0, {180, 80});
    menu.Frame();
  };
  for (int i = 0; i < 3; ++i) frame();  // the first raycasts fill the per-object caches
  bench::AllocScope allocs;
  for (auto _ : state) frame();
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_UiEventFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
