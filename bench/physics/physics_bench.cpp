// The arena workload on our collision world and on the two Box2D references,
// in one run: frame cost at 1x and 10x, a frame in which every snake turns
// against one in which none does, heap allocations per frame, and first a
// check that all backends produce the same per-frame results (a hash of
// trigger enters and query hits), so the ratios compare the same work.
//
//   bench_physics [google benchmark flags]   check, then benchmarks and ratios
//   bench_physics --check N [SCALE]          only the check, N frames (at 1x)
//   bench_physics --allocs N                 frames in which our world allocated
//   bench_physics --run BACKEND SCALE MODE WARM FRAMES
//       runs frames for callgrind (--collect-atstart=no): collection is on
//       only during the measured frames (MODE all, turn or normal)
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "ArenaWorkload.h"
#include "Box2DArena.h"
#include "VorpleArena.h"

namespace {

using namespace bench;

// The values index kNames and the arrays in CheckSameResults, where 0 is the backend the other two
// are compared with. Keep the enum and the names in the same order.
enum Backend { kVorple = 0, kBox2DWorld = 1, kBox2DTree = 2 };
const char* const kNames[] = {"vorple", "box2d-world", "box2d-tree"};

std::unique_ptr<ArenaBackend> Make(int backend, const ArenaConfig& config) {
  switch (backend) {
    case kVorple: return MakeVorpleArena(config);
    case kBox2DWorld: return MakeBox2DWorldArena(config);
    // Any value other than the first two builds the tree arena, so callers have to reject unknown
    // backends themselves, as RunForCallgrind does.
    default: return MakeBox2DTreeArena(config);
  }
}

// Each snake brings a head and a tail collider, and the view has four edges: 10 snakes and 100
// pellets make 124.
int ColliderCount(const ArenaConfig& c) { return 2 * c.snakes + c.pellets + 4; }

// --- Same results ------------------------------------------------------------

bool CheckSameResults(int scale, int frames) {
  const ArenaConfig config = ArenaConfig::Scaled(scale);
  // All three arenas start from the same config and advance in lockstep, one frame each per round,
  // so digests with the same frame number can be compared directly.
  std::unique_ptr<ArenaBackend> b[3] = {Make(kVorple, config), Make(kBox2DWorld, config), Make(kBox2DTree, config)};
  int mismatches[3] = {0, 0, 0}, first[3] = {-1, -1, -1};
  long enters = 0, hits = 0, overflows = 0;
  for (int f = 0; f < frames; ++f) {
    FrameDigest d[3];
    for (int k = 0; k < 3; ++k) d[k] = b[k]->Frame();
    // The totals come from vorple alone; they equal the other backends' totals as long as no
    // mismatch is reported.
    enters += d[0].enters;
    hits += d[0].hits;
    overflows += d[0].overflows;
    for (int k = 1; k < 3; ++k) {
      const bool same = d[k].hash == d[0].hash && d[k].enters == d[0].enters && d[k].hits == d[0].hits &&
                        d[k].overflows == d[0].overflows;
      // The increment runs only for a differing frame, so mismatches counts all of them while the
      // details are printed just for the first. Later differences may merely follow from that one.
      if (!same && mismatches[k]++ == 0) {
        first[k] = f;
        std::printf("  frame %d: vorple %d enters %d hits %d overflows; %s %d enters %d hits %d overflows\n", f,
                    d[0].enters, d[0].hits, d[0].overflows, kNames[k], d[k].enters, d[k].hits, d[k].overflows);
      }
    }
  }
  std::printf("same-results check at %dx over %d frames: %ld trigger enters, %ld query hits, %ld overflowing queries\n",
              scale, frames, enters, hits, overflows);
  for (int k = 1; k < 3; ++k)
    std::printf("  %-12s %d frames differ from vorple%s\n", kNames[k], mismatches[k],
                first[k] >= 0 ? (" (first at frame " + std::to_string(first[k]) + ")").c_str() : "");
  return mismatches[1] == 0 && mismatches[2] == 0;
}

// --- Benchmarks --------------------------------------------------------------

void Warm(ArenaBackend& b, int frames) {
  for (int i = 0; i < frames; ++i) b.Frame();
}

void BM_Frame(benchmark::State& state) {
  const int backend = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
  const ArenaConfig config = ArenaConfig::Scaled(scale);
  auto arena = Make(backend, config);
  Warm(*arena, 120);
  // Opened after construction and warm-up, so their allocations stay out of the count.
  AllocScope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(arena->Frame());
  // kAvgIterations divides by the iteration count: 30 allocations over 1000 frames show as 0.03,
  // so even rare ones remain visible.
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  state.counters["colliders"] = ColliderCount(config);
  // RatioReporter looks results up by this exact text, for example "vorple 10x". Changing the
  // format here without changing the lookups makes the ratios vanish silently.
  state.SetLabel(std::string(kNames[backend]) + " " + std::to_string(scale) + "x");
}

// Snakes all turn on the same frame; time only that frame (turn) or one
// halfway between turns (normal).
void BM_SyncFrame(benchmark::State& state) {
  const int backend = static_cast<int>(state.range(0));
  const bool turnFrame = state.range(1) != 0;
  ArenaConfig config = ArenaConfig::Scaled(1, true);
  auto arena = Make(backend, config);
  Warm(*arena, 120);  // a multiple of the turn period: the next frame turns
  // Frames are counted from a turn, so index 0 is the turning frame and half a period later lies
  // midway to the next one.
  const int measured = turnFrame ? 0 : kTurnPeriod / 2;
  for (auto _ : state) {
    // One benchmark iteration plays a whole turn period, which keeps the phase aligned for the
    // next iteration. Only the measured frame reports a time, exactly once per iteration as manual
    // timing requires; the others run untimed.
    for (int f = 0; f < kTurnPeriod; ++f) {
      if (f != measured) {
        arena->Frame();
        continue;
      }
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(arena->Frame());
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  state.SetLabel(std::string(kNames[backend]) + (turnFrame ? " every snake turns" : " no snake turns"));
}

void Register() {
  for (int scale : {1, 10})
    for (int backend : {kVorple, kBox2DWorld, kBox2DTree})
      benchmark::RegisterBenchmark("Arena/Frame", BM_Frame)->Args({backend, scale})->Unit(benchmark::kMicrosecond);
  // The tree reference is left out here, so the turn ratios exist only for vorple and the Box2D
  // world.
  for (int backend : {kVorple, kBox2DWorld})
    for (int turn : {1, 0})
      benchmark::RegisterBenchmark("Arena/SyncFrame", BM_SyncFrame)
          ->Args({backend, turn})
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
}

// Collects the medians (or the single runs) and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // With repetitions, the single runs are skipped and only the median aggregate is stored.
      // Without them there is no aggregate, and the one run is taken. Three repetitions thus leave
      // one entry per label, not the last run's time.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
      times_[r.report_label] = r.GetAdjustedRealTime();
      const auto it = r.counters.find("allocs/frame");
      if (it != r.counters.end()) allocs_[r.report_label] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Checks with count first, since operator[] alone would insert an entry for a missing label. A
    // missing time becomes 0, and ratio then skips its line, as happens when a benchmark filter
    // leaves one side out.
    auto t = [&](const std::string& k) { return times_.count(k) ? times_[k] : 0.0; };
    auto ratio = [&](const char* what, const std::string& a, const std::string& b, const char* goal) {
      if (t(a) > 0 && t(b) > 0) std::printf("  %-58s %6.3f   (goal %s)\n", what, t(a) / t(b), goal);
    };
    std::printf("\nRatios (this run, %s):\n", "Google Benchmark real time");
    // Ratios are vorple's time over the reference's, so lower is better: 50 against 500
    // microseconds prints 0.100 and meets 0.125. Goals are only printed and do not affect the exit
    // code.
    ratio("vorple / box2d-world frame, 1x", "vorple 1x", "box2d-world 1x", "<= 0.125");
    ratio("vorple / box2d-tree frame, 1x", "vorple 1x", "box2d-tree 1x", "<= 0.5");
    ratio("vorple / box2d-world frame, 10x", "vorple 10x", "box2d-world 10x", "<= 0.125");
    ratio("vorple / box2d-tree frame, 10x", "vorple 10x", "box2d-tree 10x", "<= 0.5");
    // Divides each time by its own collider count, so 1.0 means cost grows linearly. For instance,
    // 20 us for 100 colliders and 240 us for 1000 give 0.24 / 0.20 = 1.2.
    if (t("vorple 1x") > 0 && t("vorple 10x") > 0)
      std::printf("  %-58s %6.3f   (goal <= 1.2)\n", "vorple cost per collider, 10x / 1x",
                  (t("vorple 10x") / ColliderCount(ArenaConfig::Scaled(10))) /
                      (t("vorple 1x") / ColliderCount(ArenaConfig::Scaled(1))));
    ratio("vorple: every snake turns / no snake turns", "vorple every snake turns", "vorple no snake turns",
          "<= 1.3");
    ratio("box2d-world: every snake turns / no snake turns", "box2d-world every snake turns",
          "box2d-world no snake turns", "-");
    for (const char* k : {"vorple 1x", "vorple 10x"})
      if (allocs_.count(k)) std::printf("  %-58s %6.3f   (goal 0)\n", (std::string("heap allocations per frame, ") + k).c_str(), allocs_[k]);
  }

 private:
  std::map<std::string, double> times_, allocs_;
};

// --- Callgrind runs ----------------------------------------------------------

int RunForCallgrind(const char* backendName, int scale, const char* mode, int warm, int frames) {
  int backend = -1;
  for (int k = 0; k < 3; ++k)
    if (std::strcmp(kNames[k], backendName) == 0) backend = k;
  if (backend < 0) {
    std::fprintf(stderr, "bench_physics: unknown backend '%s' (vorple, box2d-world, box2d-tree)\n", backendName);
    return 2;
  }
  const bool all = std::strcmp(mode, "all") == 0, turn = std::strcmp(mode, "turn") == 0;
  if (!all && !turn && std::strcmp(mode, "normal") != 0) {
    std::fprintf(stderr, "bench_physics: unknown mode '%s' (all, turn, normal)\n", mode);
    return 2;
  }
  // Only the turn and normal modes ask for synchronised turns; in all mode the snakes keep the
  // script's usual timing.
  auto arena = Make(backend, ArenaConfig::Scaled(scale, !all));
  // Rounds the warm-up down to whole turn periods, so that frame 0 of the loop below is a turning
  // frame. With a period of 40, a warm-up of 100 would become 80.
  warm -= warm % kTurnPeriod;
  Warm(*arena, warm);
  int measured = 0;
  for (int f = 0; f < frames; ++f) {
    const int phase = f % kTurnPeriod;
    const bool measure = all || (turn ? phase == 0 : phase == kTurnPeriod / 2);
    // The macro flips the collection state instead of setting it, so this call and the one after
    // the frame must stay paired, and collection must be off at the start.
    if (measure) CALLGRIND_TOGGLE_COLLECT;
    benchmark::DoNotOptimize(arena->Frame());
    if (measure) {
      CALLGRIND_TOGGLE_COLLECT;
      ++measured;
    }
  }
  std::printf("measured %d frames\n", measured);
  return 0;
}

}  // namespace

// Frames (after a warm-up) in which the engine's backend allocated.
int ReportAllocatingFrames(int scale, int frames) {
  auto arena = Make(kVorple, ArenaConfig::Scaled(scale));
  Warm(*arena, 120);
  int allocating = 0;
  uint64_t total = 0;
  for (int f = 0; f < frames; ++f) {
    AllocScope scope;
    arena->Frame();
    if (scope.Count() > 0) {
      // Prints the first ten allocating frames but counts them all. Frame numbers include the
      // warm-up, so f = 5 is shown as 125.
      if (allocating++ < 10) std::printf("  frame %d: %llu allocations\n", f + 120, static_cast<unsigned long long>(scope.Count()));
      total += scope.Count();
    }
  }
  std::printf("vorple %dx: %d of %d frames allocated (%llu allocations)\n", scale, allocating, frames,
              static_cast<unsigned long long>(total));
  // Serves as the exit status: one allocating frame is enough to make it 1.
  return allocating == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--allocs") == 0) {
    const int frames = argc >= 3 ? std::atoi(argv[2]) : 3000;
    // The bitwise or runs both scales even if one of them fails. The larger scale gets a tenth of
    // the frames, 300 for the default 3000.
    return ReportAllocatingFrames(1, frames) | ReportAllocatingFrames(10, frames / 10);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
    const int frames = argc >= 3 ? std::atoi(argv[2]) : 2000;
    const int scale = argc >= 4 ? std::atoi(argv[3]) : 1;
    return CheckSameResults(scale, frames) ? 0 : 1;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--run") == 0) {
    if (argc != 7) {
      std::fprintf(stderr, "usage: bench_physics --run BACKEND SCALE MODE WARM FRAMES\n");
      return 2;
    }
    return RunForCallgrind(argv[2], std::atoi(argv[3]), argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
  }
  // A plain & rather than &&, so the 10x check still runs and reports after a mismatch at 1x.
  const bool same = CheckSameResults(1, 2000) & CheckSameResults(10, 200);
  // A disagreement only warns here: the benchmarks run anyway and main returns 0. The --check mode
  // is the one that reports it through the exit code.
  if (!same) std::printf("WARNING: the backends disagree; the ratios below compare different work\n");
  Register();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // Passing the reporter puts it in place of the default console one; its Finalize prints the
  // ratios once the runs are done.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
