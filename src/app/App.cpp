/*
 * Runs the program in a fixed order: options, platform services, service layer, then one of three
 * modes whose return value becomes the exit code. A failed start of either service step prints its
 * error and returns 2.
 */
#include "app/App.h"

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/HeadlessMatch.h"
#include "app/PlatformServices.h"
#include "app/ServiceLayer.h"
#include "app/Window.h"

namespace vorple::app {

int Main(int argc, char** argv) {
  Options options;
  // Tests whether a code came back, not its value, so a code of 0 also ends the program here.
  if (auto code = ParseCommandLine(argc, argv, options)) return *code;

  std::string error;
  auto services = PlatformServices::Start(options, error);
  if (!services) {
    fmt::print(stderr, "vorple: {}\n", error);
    return 2;
  }
  const std::string assetsDir = services->Resources().Folder().string();
  auto serviceLayer = ServiceLayer::Start(options, assetsDir, services->DataFolder(), error);
  if (!serviceLayer) {
    fmt::print(stderr, "vorple: {}\n", error);
    return 2;
  }
  // A screenshot request wins over headless, and the window is the default when neither is set.
  if (!options.screenshot.empty()) return RunScreenshot(options, assetsDir);
  if (!options.headless) return RunWindow(options, assetsDir);
  HeadlessOptions headless;
  headless.frames = options.frames;
  headless.seed = options.seed;
  headless.assetsDir = assetsDir;
  headless.dumpState = options.dumpState;
  headless.dumpEvery = options.dumpEvery;
  headless.aiReport = options.aiReport;
  headless.playerStill = options.playerStill;
  headless.bot = options.bot;
  headless.newcomer = options.newcomer;
  headless.takeOffers = !options.adViewer.empty();
  return RunHeadlessMatch(headless);
}

}  // namespace vorple::app
