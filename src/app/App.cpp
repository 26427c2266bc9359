#include "app/App.h"

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/Window.h"
#include "engine/core/FixedStepLoop.h"
#include "engine/core/Scene.h"

namespace vorple::app {

int Main(int argc, char** argv) {
  Options options;
  if (auto code = ParseCommandLine(argc, argv, options)) return *code;

  if (!options.screenshot.empty()) return RunScreenshot(options);
  if (!options.headless) return RunWindow(options);
  engine::Scene scene(options.seed);
  engine::FixedStepLoop loop;
  const int64_t frames = loop.Run(scene, options.frames);
  fmt::print("frames={} seed={} game_time={:.3f}\n", frames, options.seed, scene.GetTime().GameTime());
  return 0;
}

}  // namespace vorple::app
