/*
 * Pins when coroutine routines resume within a scene's frame and what ends them. A test starts a
 * Routine on a Host, and it runs at once to its first wait; Scene::Step then resumes it between
 * Update and LateUpdate, or at the frame end. The routines count ticks or append to a list, which
 * the test compares after a known number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so waits land on whole frames

struct Host : Component {
  std::vector<std::string> log;
  void Update() override { log.push_back("Update"); }
  void LateUpdate() override { log.push_back("LateUpdate"); }
};

struct Fixture : ::testing::Test {
  Scene scene;
  Host* host = nullptr;
  // One frame gets the creation steps over and the log is cleared, so tests see just their own
  // frames.
  void SetUp() override {
    host = &scene.CreateObject("host").AddComponent<Host>();
    scene.Step(kDt);
    host->log.clear();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
};

// Counts finished waits, since the tick follows the wait. It never ends by itself, so it also
// serves tests that need a routine still running.
Routine CountSeconds(int& ticks, float seconds) {
  for (;;) {
    co_await WaitForSeconds{seconds};
    ++ticks;
  }
}

Routine CountRealtime(int& ticks, float seconds) {
  for (;;) {
    co_await WaitForSecondsRealtime{seconds};
    ++ticks;
  }
}

}  // namespace

TEST_F(Fixture, RunsSynchronouslyToItsFirstWait) {
  int before = 0, after = 0;
  // The coroutine reads its captures through the lambda object, which is not copied into the
  // coroutine's frame, so r must stay alive as long as the routine can resume.
  auto r = [&]() -> Routine {
    ++before;
    co_await NextFrame{};
    ++after;
  };
  RoutineHandle h = host->StartRoutine(r());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(host->IsRoutineRunning(h));
  Steps(1);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(Fixture, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
  struct Case {
    float scale;
    int gameTicks;
    int realTicks;
  };
  // 20 frames of 0.125 s real time, waits of 0.5 s.
  for (const Case c : {Case{1.0f, 5, 5}, Case{0.0f, 0, 5}, Case{2.0f, 10, 5}}) {
    // At scale 2 the 2.5 s of real time are 5 s of game time, hence 10 ticks; at scale 0 game time
    // stands still.
    Scene s;
    auto& h = s.CreateObject("h").AddComponent<Host>();
    s.Step(kDt);
    s.GetTime().SetTimeScale(c.scale);
    int game = 0, real = 0;
    h.StartRoutine(CountSeconds(game, 0.5f));
    h.StartRoutine(CountRealtime(real, 0.5f));
    for (int i = 0; i < 20; ++i) s.Step(kDt);
    EXPECT_EQ(game, c.gameTicks) << "time scale " << c.scale;
    EXPECT_EQ(real, c.realTicks) << "time scale " << c.scale;
  }
}

TEST_F(Fixture, WaitPhasesSitBetweenUpdateAndLateUpdateOrAtTheFrameEnd) {
  auto r = [&]() -> Routine {
    co_await NextFrame{};
    host->log.push_back("next-frame");
    co_await EndOfFrame{};
    host->log.push_back("end-of-frame");
    // The routine is already at a frame end, so this wait lasts until the end of the next frame.
    co_await EndOfFrame{};
    host->log.push_back("end-of-frame-2");
  };
  host->StartRoutine(r());
  Steps(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"Update", "next-frame", "LateUpdate", "end-of-frame", "Update",
                                                 "LateUpdate", "end-of-frame-2"}));
}

TEST_F(Fixture, WaitUntilChecksEachFrameFromTheNextOne) {
  bool flag = true;
  int done = 0;
  auto r = [&]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    ++done;
  };
  host->StartRoutine(r());
  EXPECT_EQ(done, 0) << "never resumes inside StartRoutine";
  // The condition was true at the start and is false by the first check; had it been tested at
  // once, done would already be 1.
  flag = false;
  Steps(3);
  EXPECT_EQ(done, 0);
  flag = true;
  Steps(1);
  EXPECT_EQ(done, 1);
}

TEST_F(Fixture, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  std::vector<std::string> trace;
  auto inner = [&](int n) -> Routine {
    for (int i = 0; i < n; ++i) {
      trace.push_back("inner" + std::to_string(i));
      co_await NextFrame{};
    }
  };
  auto outer = [&]() -> Routine {
    trace.push_back("outer-begin");
    co_await inner(2);
    trace.push_back("outer-end");
  };
  RoutineHandle h = host->StartRoutine(outer());
  Steps(1);
  // The inner routine starts as soon as it is awaited, and its waits hold the outer one too, so
  // one step adds inner1. In the second step the inner loop ends and the outer goes on in the same
  // frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "inner0", "inner1"}));
  Steps(1);
  EXPECT_EQ(trace.back(), "outer-end");
  EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(Fixture, StoppedRoutinesNeverResumeWhetherStoppedOutsideOrFromWithin) {
  int outerTicks = 0, innerTicks = 0, selfTicks = 0;
  auto inner = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++innerTicks;
    }
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    ++outerTicks;
  };
  RoutineHandle h = host->StartRoutine(outer());
  Steps(2);
  host->StopRoutine(h);
  EXPECT_FALSE(h);
  Steps(3);
  EXPECT_EQ(innerTicks, 2) << "stopping the outer ends the nested one";
  EXPECT_EQ(outerTicks, 0);

  auto self = [&]() -> Routine {
    co_await NextFrame{};
    ++selfTicks;
    // This call does not cut the routine off on the spot: it runs on to its next wait and is never
    // resumed from there.
    host->StopAllRoutines();
    co_await NextFrame{};
    ++selfTicks;
  };
  host->StartRoutine(self());
  Steps(3);
  EXPECT_EQ(selfTicks, 1);
  EXPECT_EQ(scene.Routines().RunningCount(), 0);
}

TEST_F(Fixture, DeactivatingTheObjectEndsItsRoutinesAndAStaleHandleStopsNothing) {
  int ticks = 0;
  RoutineHandle old = host->StartRoutine(CountSeconds(ticks, 0.1f));
  Steps(2);
  host->Object().SetActive(false);
  EXPECT_FALSE(host->IsRoutineRunning(old));
  host->Object().SetActive(true);
  // Switching the object back on does not revive its routines, so the count stays put.
  const int frozen = ticks;
  Steps(2);
  EXPECT_EQ(ticks, frozen);

  // The freed slot is reused; the stale handle must not reach the new routine.
  int fresh = 0;
  RoutineHandle now = host->StartRoutine(CountSeconds(fresh, 0.1f));
  host->StopRoutine(old);
  EXPECT_TRUE(host->IsRoutineRunning(now));
  Steps(2);
  EXPECT_GT(fresh, 0);
}

TEST_F(Fixture, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  CaptureSink sink;
  // The warning is expected, so it is kept off the console. The switch is static and has to be
  // turned back on for later tests.
  Log::SetConsoleEnabled(false);
  host->Object().SetActive(false);
  int ticks = 0;
  RoutineHandle h = host->StartRoutine(CountSeconds(ticks, 0.1f));
  Log::SetConsoleEnabled(true);
  EXPECT_FALSE(h);
  EXPECT_TRUE(sink.Contains(LogLevel::Warning, "routine not started"));
}

TEST_F(Fixture, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  CaptureSink sink;
  Log::SetConsoleEnabled(false);
  int ticks = 0;
  host->StartRoutine(CountSeconds(ticks, 0.1f));
  auto bad = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  host->StartRoutine(bad());
  Steps(3);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "boom"));
  // Only the throwing routine is gone; the counter started before it still runs.
  EXPECT_EQ(scene.Routines().RunningCount(), 1);
  EXPECT_GT(ticks, 0);
}

TEST_F(Fixture, RoutinesPastTheReserveAndAcrossAWiderReserveResumeInStartOrder) {
  // Same-frame routines resume in the order they were started, whether
  // their records were made up front, grown on demand or reserved while
  // others were running.
  const int n = static_cast<int>(RoutineScheduler::kDefaultReserve) + 8;
  std::vector<int> order;
  // i is passed by value and so copied into the coroutine's frame; a loop variable captured by
  // reference would have moved on before it is pushed.
  auto r = [&](int i) -> Routine {
    co_await NextFrame{};
    order.push_back(i);
  };
  std::vector<int> expected;
  for (int i = 0; i < n; ++i) {
    host->StartRoutine(r(i));
    expected.push_back(i);
  }
  // Widens the store while n routines are waiting, which must neither lose them nor change their
  // order.
  scene.Routines().Reserve(2 * static_cast<size_t>(n));
  for (int i = n; i < n + 4; ++i) {
    host->StartRoutine(r(i));
    expected.push_back(i);
  }
  EXPECT_EQ(scene.Routines().RunningCount(), n + 4);
  Steps(1);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(scene.Routines().RunningCount(), 0);
}

TEST_F(Fixture, RoutinesKeepRunningWhileTheOnesAroundThemEndAndSlotsAreReused) {
  // Records end in any order and are reused; every running routine, in
  // whichever record it sits, still resumes each frame, at the frame's end too.
  std::vector<int> ticks(6, 0), endTicks(6, 0);
  auto every = [&](int i) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++ticks[static_cast<size_t>(i)];
    }
  };
  auto atEnd = [&](int i) -> Routine {
    for (;;) {
      co_await EndOfFrame{};
      ++endTicks[static_cast<size_t>(i)];
    }
  };
  RoutineHandle a = host->StartRoutine(every(0));
  host->StartRoutine(every(1));
  RoutineHandle c = host->StartRoutine(every(2));
  Steps(1);
  host->StopRoutine(c);  // the highest record ends first
  host->StopRoutine(a);
  Steps(1);
  host->StartRoutine(every(3));
  host->StartRoutine(atEnd(4));
  host->StartRoutine(every(5));
  Steps(2);
  // Routines 0 and 2 stop after one step, 1 runs through all 1 + 1 + 2 = 4, and 3 and 5 join for
  // the last two. Routine 4 counts in endTicks, so its place here stays 0.
  EXPECT_EQ(ticks, (std::vector<int>{1, 4, 1, 2, 0, 2}));
  EXPECT_EQ(endTicks[4], 2);
  EXPECT_EQ(scene.Routines().RunningCount(), 4);
}
