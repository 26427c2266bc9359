// Steady-state cost of the pellet stock: eats, death drops, reclaims and the
// keep-minimum spawner, with the heap allocations each frame makes (should
// be none: every store is sized for the whole stock when the pool starts).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "arena/CollectibleDrop.h"
#include "arena/CollectiblePool.h"
#include "engine/core/Locator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/MemoryPrefs.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/Values.h"

namespace {

struct Arena {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide{&prefs};
  engine::Scene scene{11};
  // With a world, placing and parking pellets enters and leaves it, and
  // placed pellets drift under their drag every step.
  std::unique_ptr<engine::PhysicsWorld> physics;
  vorple::CollectiblePool* pool = nullptr;
  vorple::FollowingCamera* camera = nullptr;
  engine::Sprite skin;

  Arena(int stock, int minimum, bool withPhysics) {
    if (withPhysics) physics = std::make_unique<engine::PhysicsWorld>(scene);
    auto& values = scene.CreateObject("Values").AddComponent<vorple::Values>();
    values.settings.areaSize = 200;
    values.settings.initialCollectibleCount = stock;
    values.settings.minimumCollectibleCountInArea = minimum;
    scene.CreateObject("GameManager").AddComponent<vorple::GameManager>();
    camera = &scene.CreateObject("Camera").AddComponent<vorple::FollowingCamera>();
    pool = &scene.CreateObject("CollectiblePool").AddComponent<vorple::CollectiblePool>();
    skin.texture = "Skin17_Collectible";
    for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60.0f);
  }
};

void ReportAllocations(benchmark::State& state, const bench::AllocScope& scope) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// A busy frame: snakes eat 20 pellets, a death drops 60 (some of them beyond
// the arena edge), the camera moves and the spawner tops the field up.
void BM_PelletFrame(benchmark::State& state) {
  Arena a(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 2 / 5, state.range(1) != 0);
  engine::Random rng(5);
  auto frame = [&] {
    for (int i = 0; i < 20 && a.pool->InAreaCount() > 0; ++i)
      a.pool->ReturnCollectible(a.pool->collectiblesInArea[static_cast<size_t>(rng.Range(0, a.pool->InAreaCount()))]);
    const engine::Vec2 at{rng.Range(-120.0f, 90.0f), rng.Range(-90.0f, 90.0f)};
    vorple::CollectibleDrop::SpawnCollectible(at, 60, &a.skin);
    a.camera->Object().transform.localPosition = {rng.Range(-100.0f, 100.0f), rng.Range(-100.0f, 100.0f)};
    a.scene.Step(1.0f / 60.0f);
  };
  for (int i = 0; i < 200; ++i) frame();  // warm: every pellet has worn the skin once
  bench::AllocScope allocs;
  for (auto _ : state) frame();
  ReportAllocations(state, allocs);
}
// Second argument: 0 = the pool alone, 1 = with the physics world stepping the pellets.
BENCHMARK(BM_PelletFrame)->Args({1500, 0})->Args({15000, 0})->Args({1500, 1})->Args({15000, 1})->Unit(benchmark::kMicrosecond);

// The worst hand-out: nothing idle, so each one walks the placed pellets and
// takes back a batch of 100 far ones.
void BM_ReclaimHandOut(benchmark::State& state) {
  Arena a(static_cast<int>(state.range(0)), 0, false);
  engine::Random rng(9);
  while (vorple::Collectible* c = a.pool->GetCollectible())
    if (c) c->Initialize({rng.Range(-95.0f, 95.0f), rng.Range(-95.0f, 95.0f)}, nullptr);
  bench::AllocScope allocs;
  for (auto _ : state) {
    a.camera->Object().transform.localPosition = {rng.Range(-100.0f, 100.0f), rng.Range(-100.0f, 100.0f)};
    // Empty the idle queue again so every iteration reclaims.
    while (a.pool->IdleCount() > 0) a.pool->GetCollectible()->Initialize({rng.Range(-95.0f, 95.0f), 0.0f}, nullptr);
    vorple::Collectible* c = a.pool->GetCollectible();
    benchmark::DoNotOptimize(c);
    if (c) c->Initialize({0.0f, 0.0f}, nullptr);
  }
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_ReclaimHandOut)->Arg(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
