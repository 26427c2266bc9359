#include "app/App.h"

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "app/Window.h"
#include "engine/core/FixedStepLoop.h"
#include "engine/core/Scene.h"

namespace vorple::app {

int Main(int argc, char** argv) {
  Options options;
  if (auto code = ParseCommandLine(argc, argv, options)) return *code;

  std::string error;
  auto services = PlatformServices::Start(options, error);
  if (!services) {
    fmt::print(stderr, "vorple: {}\n", error);
    return 2;
  }
  if (!options.screenshot.empty()) return RunScreenshot(options);
  if (!options.headless) return RunWindow(options);
  engine::Scene scene(options.seed);
  engine::Application& application = services->Application();
  application.AttachScene(&scene);
  engine::FixedStepLoop loop;
  loop.delta = 1.0f / static_cast<float>(application.TargetFrameRate());
  const int64_t frames = loop.Run(scene, options.frames, [&](int64_t) {
    application.Poll();
    // Run() reads the delta each frame, so a rate the game asks for applies
    // from the next frame on.
    loop.delta = 1.0f / static_cast<float>(application.TargetFrameRate());
    return true;
  });
  fmt::print("frames={} seed={} game_time={:.3f}\n", frames, options.seed, scene.GetTime().GameTime());
  return 0;
}

}  // namespace vorple::app
