// The screens between matches: a steady frame of each (the menu, the menu
// with the carousel being dragged, the death screen's routine, the tutorial
// playing) with its heap allocations per frame; the frame in which a screen
// opens against a steady one; start-up to the first menu frame; and drawing
// the tutorial clip's frames. Every frame draws the UI into a draw list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "UiBenchScene.h"
#include "app/TutorialArt.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextureStore.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "match/MatchScene.h"
#include "progression/ScoreManager.h"
#include "screens/DeadScreen.h"
#include "screens/MenuScreen.h"
#include "screens/ModeSelector.h"
#include "screens/TutorialScreen.h"
#include "screens/UIScreenController.h"

namespace {

struct ScreensScene : bench::UiBenchScene {
  // A returning player opens the menu; a new one the first screen.
  explicit ScreensScene(bool returning = true)
      : UiBenchScene([returning](UiBenchScene&) {
          if (returning) vorple::ScoreManager::SetBestSurviveTime(30.0f);
        }) {}
  void Warm() {
    for (int i = 0; i < 10; ++i) Frame();
    // Every screen once, so each has woken before anything is measured.
    for (vorple::UIScreenType t : {vorple::UIScreenType::Tutorial, vorple::UIScreenType::Settings,
                                   vorple::UIScreenType::Dead, vorple::UIScreenType::Menu}) {
      Ui().Open(t);
      for (int i = 0; i < 10; ++i) Frame();
    }
  }
};

// Runs frames under `state`, counting heap allocations per frame.
template <class Step>
void CountedFrames(benchmark::State& state, Step&& step) {
  bench::AllocScope allocs;
  bench::AllocTraceScope trace;
  int64_t frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  bench::SetAllocTrace(false);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(frames);
}

void MenuSteadyFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScreensScene s;
  s.Warm();
  CountedFrames(state, [&] { s.Frame(); });
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(MenuSteadyFrame)->Unit(benchmark::kMicrosecond);

// A mouse dragging the carousel back and forth (never let go).
void MenuCarouselDragFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScreensScene s;
  s.Warm();
  vorple::ModeSelector& sel = *s.Ui().menuScreen->modeSelector;
  const engine::Vec2 at = sel.rectTransform->ScreenRect().Center();
  s.input.PointerDown(engine::kMousePointerId, at);
  s.Frame();
  float x = at.x;
  int frame = 0;
  CountedFrames(state, [&] {
    x += (frame++ / 60) % 2 == 0 ? 6.0f : -6.0f;
    s.input.PointerMove(engine::kMousePointerId, {x, at.y});
    s.Frame();
  });
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(MenuCarouselDragFrame)->Unit(benchmark::kMicrosecond);

// The death screen through its routine: reopened before it closes itself.
void DeadScreenFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScreensScene s;
  s.Warm();
  s.Ui().deadScreen->SetValues(57, 83, 2, 57, 48);
  s.Ui().OpenDead();
  int frame = 0;
  CountedFrames(state, [&] {
    if (++frame % 240 == 0) {
      state.PauseTiming();
      s.Ui().OpenDead();
      state.ResumeTiming();
    }
    s.Frame();
  });
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(DeadScreenFrame)->Unit(benchmark::kMicrosecond);

void TutorialPlayingFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScreensScene s;
  s.Warm();
  s.Ui().OpenTutorial();
  for (int i = 0; i < 10; ++i) s.Frame();
  CountedFrames(state, [&] { s.Frame(); });
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(TutorialPlayingFrame)->Unit(benchmark::kMicrosecond);

// The frame in which the settings screen opens from the menu.
void ScreenChangeFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScreensScene s;
  s.Warm();
  for (auto _ : state) {
    state.PauseTiming();
    s.Ui().OpenMenu();
    s.Frame();
    state.ResumeTiming();
    s.Ui().OpenSettings();
    s.Frame();
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(ScreenChangeFrame)->Unit(benchmark::kMicrosecond);

// Building the whole scene and stepping to its first menu frame.
void StartUpToFirstMenuFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    ScreensScene s;
    s.Frame();
    benchmark::DoNotOptimize(s.Ui().CurrentScreenType());
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void TutorialClipDrawing(benchmark::State& state) {
  const engine::ui::VideoClip clip = vorple::MakeTutorialClip();
  for (auto _ : state) {
    engine::TextureStore store;
    vorple::app::AddTutorialArt(store, clip);
    benchmark::DoNotOptimize(store);
  }
  state.counters["frames"] = static_cast<double>(clip.FrameCount());
  state.counters["MB_decoded"] = static_cast<double>(clip.FrameCount()) * 640 * 360 * 4 / (1024.0 * 1024.0);
}
BENCHMARK(TutorialClipDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
