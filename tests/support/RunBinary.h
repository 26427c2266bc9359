#pragma once
// Runs a program the way a player's shell would and hands back what it
// printed and how it ended. Arguments go as a vector (no shell, so paths need
// no quoting), the environment is the test's own with some names set or
// removed, and a time limit kills a run that would otherwise hang the suite.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct EnvVar {
  std::string name;
  std::optional<std::string> value;  // nullopt removes the name
};

struct RunOptions {
  std::vector<EnvVar> env;
  // Under ctest's 300 s per test, so a hung run is reported here with what it
  // printed; long seeded runs take well over a minute under AddressSanitizer.
  std::chrono::milliseconds timeLimit = std::chrono::minutes(4);
};

struct RunResult {
  int code = -1;          // the exit code; -1 when killed by a signal or not started
  bool timedOut = false;  // killed at the time limit
  std::string out;
  std::string err;

  // Both streams, for looking up a message wherever the program wrote it.
  std::string Output() const { return out + err; }
};

// argv[0] is the program's path.
RunResult RunBinary(const std::vector<std::string>& argv, const RunOptions& options = {});

#ifdef VORPLE_BINARY
// The game's own binary with these arguments.
inline RunResult RunVorple(std::vector<std::string> args, const RunOptions& options = {}) {
  args.insert(args.begin(), VORPLE_BINARY);
  return RunBinary(args, options);
}
#endif

}  // namespace testing_support
