// The helper every app test runs the binary with: streams kept apart, the
// environment changed only where asked, and a hung program killed at the
// time limit instead of stalling the suite.
#include <gtest/gtest.h>

#include <chrono>

#include "support/RunBinary.h"

using testing_support::RunBinary;
using testing_support::RunResult;

TEST(RunBinary, StreamsEnvironmentExitCodeAndTimeLimit) {
  RunResult run = RunBinary({"/bin/sh", "-c", "echo \"$A|${B-unset}\"; echo oops >&2; exit 3"},
                            {.env = {{"A", "it's \"quoted\""}, {"B", std::nullopt}}});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, "it's \"quoted\"|unset\n");
  EXPECT_EQ(run.err, "oops\n");
  EXPECT_FALSE(run.timedOut);

  const auto start = std::chrono::steady_clock::now();
  run = RunBinary({"/bin/sh", "-c", "exec sleep 30"}, {.env = {}, .timeLimit = std::chrono::milliseconds(200)});
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.code, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  run = RunBinary({"/no/such/program"});
  EXPECT_EQ(run.code, -1);
  EXPECT_NE(run.err.find("/no/such/program"), std::string::npos);
}
