// The offers' costs: the match screenshot (the 4:5 crop read back from a
// 1920 x 1080 frame, then the logo stamped in) against the read-back alone;
// one pass of the in-match ranking over 30 snakes, with its heap
// allocations; and a steady frame (UI drawn) with the revive popup counting
// down, with its allocations per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "AllocCounter.h"
#include "UiBenchScene.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameCapture.h"
#include "match/Character.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/PlayerCharacter.h"
#include "arena/AICharacter.h"
#include "screens/CaptureScreenshot.h"
#include "screens/Leaderboard.h"
#include "screens/UIScreenController.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;

// A drawn 1920 x 1080 frame read back with one copy per row, as the
// software renderer's read-back does.
class FrameFake final : public engine::FrameCapture {
 public:
  FrameFake() : frame_(1920, 1080, {40, 60, 90, 255}) {
    engine::Image logo(480, 180);
    for (int y = 0; y < logo.Height(); ++y)
      for (int x = 0; x < logo.Width(); ++x)
        logo.Set(x, y, {250, 240, 200, static_cast<uint8_t>((x * 255) / logo.Width())});
    logo_ = logo;
  }
  void FrameSize(int& w, int& h) const override {
    w = frame_.Width();
    h = frame_.Height();
  }
  bool ReadFrame(engine::PixelRect a, engine::Image& out) override {
    if (out.Width() != a.width || out.Height() != a.height) out = engine::Image(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
      std::memcpy(out.Data() + static_cast<size_t>(y) * a.width,
                  frame_.Data() + static_cast<size_t>(a.y + y) * frame_.Width() + a.x,
                  static_cast<size_t>(a.width) * sizeof(engine::Pixel));
    return true;
  }
  bool RenderToImage(const engine::DrawList&, int, int, engine::Image&) override { return false; }
  const engine::Image* FindTexture(std::string_view name) const override { return name == "logo" ? &logo_ : nullptr; }
  void PublishTexture(const std::string&, const engine::Image&) override {}

 private:
  engine::Image frame_;
  engine::Image logo_;
};

void ScreenshotCropReadBackOnly(benchmark::State& state) {
  FrameFake fake;
  for (auto _ : state) {
    engine::Image shot;  // a fresh picture each time, as every capture makes one
    fake.ReadFrame(vorple::ScreenshotCrop(1920, 1080), shot);
    benchmark::DoNotOptimize(shot.Data());
  }
}
BENCHMARK(ScreenshotCropReadBackOnly)->Unit(benchmark::kMillisecond);

void ScreenshotCropAndStamp(benchmark::State& state) {
  FrameFake fake;
  engine::ScopedService<engine::FrameCapture> provide(&fake);
  engine::Scene scene;
  auto& capture = scene.CreateObject("Capture").AddComponent<vorple::CaptureScreenshot>();
  scene.Step(kDelta);
  for (auto _ : state) {
    capture.TakeScreenshotWithLogo();
    scene.Step(kDelta);  // the capture runs at the frame's end
    benchmark::DoNotOptimize(capture.ScreenshotWithLogoTexture().get());
  }
}
BENCHMARK(ScreenshotCropAndStamp)->Unit(benchmark::kMillisecond);

void Tuned(vorple::MatchSceneConfig& c, int aiCount, int reviveDuration) {
  c.settings.aiCharacterCount = aiCount;
  c.settings.reviveDuration = reviveDuration;
}

void RankingPass30Snakes(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  bench::UiBenchScene s({}, [](vorple::MatchSceneConfig& c) { Tuned(c, 29, 5); });
  s.Frame();
  const vorple::MatchParts& p = s.match->Parts();
  std::vector<vorple::Character*> all{p.player};
  for (vorple::AICharacter* a : p.ai) all.push_back(a);
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->Object().Parent()->SetActive(true);
    all[i]->Born("Snake" + std::to_string(i), 0, {static_cast<float>(i) * 5.0f, 0.0f}, vorple::UnitDirection::Up, 10, 0);
    all[i]->SetScore(static_cast<int>((i * 7919) % 1000));
  }
  vorple::Leaderboard& board = *p.hud.leaderboard;
  board.RefreshPass();  // the first pass sizes the rows' texts
  bench::AllocScope allocs;
  int64_t passes = 0;
  for (auto _ : state) {
    // A few scores change between passes, as they do in a match.
    all[static_cast<size_t>(passes) % all.size()]->SetScore(static_cast<int>(passes % 997));
    board.RefreshPass();
    ++passes;
  }
  state.counters["allocs_per_pass"] = static_cast<double>(allocs.Count()) / static_cast<double>(passes);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(RankingPass30Snakes)->Unit(benchmark::kMicrosecond);

void RevivePopupIdleFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  // A countdown that outlasts the run; each frame's UI is drawn too.
  bench::UiBenchScene s({}, [](vorple::MatchSceneConfig& c) { Tuned(c, 0, 100000); });
  s.Frame();
  s.Ui().OpenRevive();
  for (int i = 0; i < 120; ++i) s.Frame();
  bench::AllocScope allocs;
  bench::AllocTraceScope trace;
  int64_t frames = 0;
  for (auto _ : state) {
    s.Frame();
    ++frames;
  }
  bench::SetAllocTrace(false);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(frames);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(RevivePopupIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
