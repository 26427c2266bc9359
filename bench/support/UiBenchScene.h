#pragma once
// The match scene as the screen benchmarks step it: in-memory preferences,
// a manual clock, an application and an input located, the bundled assets,
// no match started, and every frame's UI drawn into a draw list at 1920 x
// 1080. `beforeBuild` runs once the services are in place and before the
// scene is assembled (stored records, reachability).
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/UiRenderer.h"
#include "match/MatchScene.h"
#include "screens/UIScreenController.h"

namespace bench {

struct UiBenchScene {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  engine::Application app;
  engine::ScopedService<engine::Application> provideApp{&app};
  engine::Input input;
  engine::ScopedService<engine::Input> provideInput{&input};
  engine::Scene scene{7};
  std::unique_ptr<vorple::MatchScene> match;
  engine::ui::UiRenderer renderer;
  engine::FixedTextMeasure measure;
  engine::DrawList list;

  explicit UiBenchScene(const std::function<void(UiBenchScene&)>& beforeBuild = {}) {
    input.SetScreenSize(1920, 1080);
    if (beforeBuild) beforeBuild(*this);
    vorple::MatchSceneConfig config;
    std::string error;
    if (!vorple::LoadMatchConfig(VORPLE_SOURCE_DIR "/assets", config, error)) {
      engine::Log::Error("{}", error);
      std::abort();
    }
    config.autoStart = false;
    match = std::make_unique<vorple::MatchScene>(scene, config);
  }
  vorple::UIScreenController& Ui() { return *vorple::UIScreenController::Instance(); }
  void Frame() {
    clock.Advance(std::chrono::microseconds(16667));
    input.BeginFrame();
    scene.Step(1.0f / 60.0f);
    list.Clear();
    renderer.Render(scene, {1920, 1080}, measure, list);
  }
};

}  // namespace bench
