#include "app/App.h"

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/HeadlessMatch.h"
#include "app/MatchScene.h"

namespace vorple::app {

int Main(int argc, char** argv) {
  Options options;
  if (auto code = ParseCommandLine(argc, argv, options)) return *code;

  if (!options.headless) {
    fmt::print(stderr, "vorple: the game window is not there yet; try --headless\n");
    return 1;
  }
  HeadlessOptions headless;
  headless.frames = options.frames;
  headless.seed = options.seed;
  headless.assetsDir = FindAssetsDir(argc > 0 ? argv[0] : nullptr);
  headless.dumpState = options.dumpState;
  headless.dumpEvery = options.dumpEvery;
  return RunHeadlessMatch(headless);
}

}  // namespace vorple::app
