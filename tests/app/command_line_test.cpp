// The command line refuses what it cannot honour instead of bending it: a
// number outside its range, a value that is not a whole number, an empty
// path, an unknown option. Each refusal is one plain line, then the usage,
// and exit code 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using vorple::app::Options;
using vorple::app::ParseCommandLine;

// Parse runs the real parser on a list of words and keeps its three results together: the exit
// code, the filled options and the text on the error stream. An empty code means the program
// should carry on; a set code means it should stop with that value. The tests then compare
// refusals by code and message, and accepted values through the options.
struct Parsed {
  std::optional<int> code;
  Options options;
  std::string err;
};

// Takes the words by value, because argv needs writable characters that live through the call.
Parsed Parse(std::vector<std::string> args) {
  // The program name goes in before any pointer is taken, since inserting moves the strings and
  // would leave earlier pointers stale.
  args.insert(args.begin(), "vorple");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  testing::internal::CaptureStderr();
  // Standard output is captured only to keep it out of the test log; its text is dropped.
  testing::internal::CaptureStdout();
  p.code = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options);
  testing::internal::GetCapturedStdout();
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

TEST(CommandLine, RefusesOutOfRangeMalformedAndEmptyValuesWithOneLineAndTheUsage) {
  // The numeric rows sit at or just past the limits: 2147483648 is one above the largest 32-bit
  // int and 18446744073709551616 is one above the largest unsigned 64-bit value. A leading plus or
  // space is refused too, although common C conversions accept both.
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"--frames", "99999999999999999999"}, "--frames: expected a whole number from 1 to 2147483647, got 99999999999999999999"},
      {{"--frames", "0"}, "--frames: expected a whole number from 1 to 2147483647, got 0"},
      {{"--frames", "2147483648"}, "--frames: expected a whole number from 1 to 2147483647, got 2147483648"},
      {{"--frames", "1.5"}, "got 1.5"},
      {{"--frames", "+5"}, "got +5"},
      {{"--frames", " 5"}, "got  5"},
      {{"--dump-every", "-3"}, "--dump-every: expected a whole number from 1 to 2147483647, got -3"},
      {{"--shot-frames", "1e3"}, "--shot-frames: expected a whole number from 1 to 2147483647, got 1e3"},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
      {{"--seed", "18446744073709551616"}, "got 18446744073709551616"},
      {{"--data-dir", ""}, "--data-dir: expected a path, got nothing"},
      {{"--screenshot", ""}, "--screenshot: expected a path, got nothing"},
      {{"--dump-state", ""}, "--dump-state: expected a path, got nothing"},
      {{"--no-such-option"}, "--no-such-option"},
      {{"--crosspromo-url", ""}, "--crosspromo-url: the address is empty"},
      {{"--crosspromo-url", "file:///etc/passwd"}, "--crosspromo-url"},
      {{"--crosspromo-url", "promo.example"}, "--crosspromo-url"},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.args);
    // An empty code doesn't equal 2, so a bad value that was accepted fails here.
    EXPECT_EQ(p.code, 2) << c.args[0];
    EXPECT_NE(p.err.find(c.line), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("Options:"), std::string::npos) << "the usage follows: " << p.err;
    // The bound is the range, not a 309-digit float limit.
    EXPECT_LT(p.err.find('\n'), 120u) << p.err;
  }
}

TEST(CommandLine, TakesEveryValueAtTheEdgesOfItsRange) {
  const Parsed p = Parse({"--frames", "2147483647", "--seed", "18446744073709551615", "--dump-every", "1",
                          "--data-dir", "/tmp/x", "--dump-state", "d.jsonl", "--shot-frames", "1"});
  // Tests that the code is empty, not that it is zero: a set code of 0 would also fail.
  ASSERT_FALSE(p.code) << p.err;
  EXPECT_EQ(p.options.frames, 2147483647);
  EXPECT_EQ(p.options.seed, 18446744073709551615u);
  EXPECT_EQ(p.options.dumpEvery, 1);
  EXPECT_EQ(p.options.shotFrames, 1);
  EXPECT_EQ(p.options.dataDir, "/tmp/x");
  EXPECT_EQ(p.options.dumpState, "d.jsonl");
  // Zero is a valid seed, while the counted options above start at 1.
  EXPECT_EQ(Parse({"--seed", "0"}).options.seed, 0u);
  EXPECT_EQ(Parse({"--crosspromo-url", "http://127.0.0.1:8080"}).options.crosspromoUrl, "http://127.0.0.1:8080");
}

}  // namespace
