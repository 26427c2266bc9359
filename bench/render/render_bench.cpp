// Offscreen software rendering at 1920x1080: 30 snakes with 100-point
// outlined tails and name labels, 2,000 pellets and the hexagon floor.
// Either everything is on screen at once (the worst case) or it is spread
// over a 60 x 60 arena as in a match, where the camera sees about a quarter
// of it. Reports frames per second of the whole frame (clear, draw list,
// rasterise) with nearest and bilinear sampling, and of the draw-list fill
// alone with its allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocCounter.h"
#include "app/Art.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/WorldRenderer.h"
#include "engine/sdl/OffscreenRenderer.h"

namespace {

using engine::Vec2;
namespace art = vorple::art;

constexpr int kW = 1920, kH = 1080;

struct World {
  engine::Scene scene;
  engine::TextureStore textures;
  engine::Camera* camera = nullptr;

  // spread > 0: snakes and pellets lie anywhere in a square arena of that
  // half size, as in a match, and only what the camera sees is drawn.
  World(int snakes, int points, int pellets, bool floor = true, float spread = 0.0f) {
    vorple::app::AddGeneratedArt(textures);
    engine::Random random(7);
    camera = &scene.CreateObject("camera").AddComponent<engine::Camera>();
    camera->orthographicSize = 11.0f;
    camera->pixelWidth = kW;
    camera->pixelHeight = kH;
    const float halfW = 11.0f * kW / kH, halfH = 11.0f;
    const float tileW = art::kArenaTileWorld, tileH = tileW * art::ArenaTileAspect();
    for (float y = -halfH - tileH; floor && y < halfH + tileH; y += tileH)
      for (float x = -halfW - tileW; x < halfW + tileW; x += tileW) {
        auto& o = scene.CreateObject("floor");
        o.SetPosition({x, y});
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.sprite.texture = std::string(art::kArenaSafe);
        s.sprite.size = {tileW * 1.01f, tileH * 1.01f};
        s.sortingOrder = -100;
      }
    for (int i = 0; i < pellets; ++i) {
      auto& o = scene.CreateObject("pellet");
      o.SetPosition(spread > 0 ? Vec2{random.Range(-spread, spread), random.Range(-spread, spread)}
                               : Vec2{random.Range(-halfW, halfW), random.Range(-halfH, halfH)});
      auto& s = o.AddComponent<engine::SpriteRenderer>();
      s.sprite.texture = art::PelletName(i % art::kPelletColors);
      s.sprite.size = {0.8f, 0.8f};
      s.sortingOrder = -50;
    }
    const Vec2 dirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int s = 0; s < snakes; ++s) {
      auto& o = scene.CreateObject("snake");
      auto& line = o.AddComponent<engine::LineRenderer>();
      line.useWorldSpace = true;
      line.texture = art::TailName(s % 12);
      line.startWidth = 1.0f;
      line.endWidth = 0.55f;
      line.outline = 0.09f;
      line.sortingOrder = 2 * s;
      line.SetPositionCount(points);
      Vec2 p = spread > 0 ? Vec2{random.Range(-spread, spread), random.Range(-spread, spread)}
                          : Vec2{random.Range(-halfW + 2, halfW - 2), random.Range(-halfH + 2, halfH - 2)};
      int dir = random.Range(0, 4), run = 8;
      for (int i = 0; i < points; ++i) {
        line.SetPosition(i, p);
        if (--run <= 0) {
          dir = (dir + 1 + 2 * random.Range(0, 2)) % 4;
          run = random.Range(5, 16);
        }
        p += dirs[dir] * 0.22f;
      }
      auto& head = scene.CreateObject("head");
      head.SetPosition(line.GetPosition(0));
      auto& hs = head.AddComponent<engine::SpriteRenderer>();
      hs.sprite.texture = art::HeadName(s % 12);
      hs.sprite.size = {1.5f, 1.5f};
      hs.sortingOrder = 2 * s + 1;
      auto& label = scene.CreateObject("name").AddComponent<engine::TextLabel>();
      label.Object().SetPosition(line.GetPosition(0) + Vec2{0, 1.2f});
      label.text = "Snake " + std::to_string(s);
      label.fontSize = 0.55f;
      label.sortingOrder = 1000;
    }
  }
};

// The world draw list alone: everything on screen (spread 0) or the match's
// spread, where most of the arena is off screen and culled.
void BM_FillDrawList(benchmark::State& state) {
  World world(30, 100, 2000, true, static_cast<float>(state.range(0)));
  engine::WorldRenderer renderer;
  engine::DrawList list;
  for (int i = 0; i < 3; ++i) {
    list.Clear();
    renderer.Render(world.scene, *world.camera, list);
  }
  bench::AllocTraceScope trace;  // VORPLE_ALLOC_TRACE=1 names what allocates
  bench::AllocScope allocs;
  for (auto _ : state) {
    list.Clear();
    renderer.Render(world.scene, *world.camera, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  bench::SetAllocTrace(false);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FillDrawList)->ArgName("spread")->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);
// A fixed number of fills, for drawlist_callgrind.sh.
BENCHMARK(BM_FillDrawList)->Name("BM_FillDrawListCounted")->ArgName("spread")->Arg(0)->Arg(30)->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)), 100, static_cast<int>(state.range(1)), state.range(2) != 0,
              static_cast<float>(state.range(3)));
  engine::sdl::OffscreenRenderer off(kW, kH, world.textures);
  if (!off.Ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  off.Renderer().SetSoftwareFilter(state.range(4) ? engine::SoftwareRasterizer::Filter::Bilinear
                                                  : engine::SoftwareRasterizer::Filter::Nearest);
  engine::WorldRenderer renderer;
  engine::DrawList list;
  auto frame = [&] {
    list.Clear();
    renderer.Render(world.scene, *world.camera, list);
    off.Renderer().Clear(world.camera->backgroundColor);
    off.Renderer().Draw(list);
    benchmark::DoNotOptimize(off.Renderer().SoftwareFrame());
  };
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) {
    frame();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Args: snakes, pellets, floor, spread (0 = all on screen), bilinear.
BENCHMARK(BM_OffscreenFrame)
    ->ArgNames({"snakes", "pellets", "floor", "spread", "bilinear"})
    ->Args({30, 2000, 1, 0, 0})   // the whole workload on screen at once
    ->Args({30, 2000, 1, 0, 1})
    ->Args({30, 2000, 1, 30, 0})  // the same over a 60 x 60 arena, as a match spreads it
    ->Args({30, 2000, 1, 30, 1})
    ->Args({0, 0, 1, 0, 0})       // the parts on their own
    ->Args({0, 2000, 0, 0, 0})
    ->Args({30, 0, 0, 0, 0})
    ->Args({0, 0, 0, 0, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame (draw list and rasteriser, labels left out: their glyphs come
// from the backend) on a given number of raster threads.
void BM_RasterThreads(benchmark::State& state) {
  World world(30, 100, 2000, true, static_cast<float>(state.range(1)));
  engine::SoftwareRasterizer raster(world.textures, static_cast<int>(state.range(0)));
  raster.SetFilter(engine::SoftwareRasterizer::Filter::Nearest);  // as the game window draws
  engine::Image frame(kW, kH);
  engine::WorldRenderer renderer;
  engine::DrawList list;
  auto draw = [&] {
    list.Clear();
    renderer.Render(world.scene, *world.camera, list);
    raster.Clear(frame, world.camera->backgroundColor);
    raster.Draw(list, frame);
    benchmark::DoNotOptimize(frame.Data());
  };
  for (int i = 0; i < 3; ++i) draw();
  for (auto _ : state) draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bands"] = raster.Bands();
}
// Args: raster threads, spread (0 = all on screen).
BENCHMARK(BM_RasterThreads)
    ->ArgNames({"threads", "spread"})
    ->Args({8, 0})
    ->Args({1, 30})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame through SDL's own software triangles, for the ratio.
void BM_OffscreenFrameSdlTriangles(benchmark::State& state) {
  World world(30, 100, 2000, true, 0.0f);
  engine::sdl::OffscreenRenderer off(kW, kH, world.textures);
  if (!off.Ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  off.Renderer().UseSdlTriangles(true);
  engine::WorldRenderer renderer;
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    renderer.Render(world.scene, *world.camera, list);
    off.Renderer().Clear(world.camera->backgroundColor);
    off.Renderer().Draw(list);
    engine::Image frame = off.ReadBack();  // makes SDL finish the queued drawing
    benchmark::DoNotOptimize(frame.Data());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OffscreenFrameSdlTriangles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
