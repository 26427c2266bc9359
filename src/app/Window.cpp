#include "app/Window.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/Art.h"
#include "app/MatchScene.h"
#include "app/WindowMemory.h"
#include "engine/core/FixedStepLoop.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/Png.h"
#include "engine/services/Prefs.h"
#include "engine/ui/UiRenderer.h"

namespace vorple::app {

namespace {

constexpr int kShotWidth = 1920, kShotHeight = 1080;

// Pictures that replace generated art: $VORPLE_ART_DIR, else assets/art
// under the working folder (where `make run` starts the game).
std::string ArtDir() {
  if (const char* env = std::getenv("VORPLE_ART_DIR"); env && *env) return env;
  std::error_code ec;
  return std::filesystem::is_directory("assets/art", ec) ? "assets/art" : "";
}

// The match as the camera sees it, with the UI over it.
class MatchView {
 public:
  void Draw(engine::Scene& scene, engine::Camera& camera, int width, int height, const engine::TextMeasure& measure,
            engine::DrawList& world, engine::DrawList& ui) {
    camera.pixelWidth = width;
    camera.pixelHeight = height;
    world.Clear();
    ui.Clear();
    world_.SetTextMeasure(&measure);
    world_.Render(scene, camera, world);
    ui_.Render(scene, {static_cast<float>(width), static_cast<float>(height)}, measure, ui);
  }

 private:
  engine::WorldRenderer world_;
  engine::ui::UiRenderer ui_;
};

// One window frame: this frame's input, a step of the match, the picture.
class MatchClient : public engine::sdl::WindowClient {
 public:
  MatchClient(engine::Scene& scene, engine::Camera& camera, engine::Input& input)
      : scene_(scene), camera_(camera), input_(input) {}

  void Frame(float dt, engine::sdl::SdlRenderer& renderer) override {
    if (engine::Application* app = engine::Locator<engine::Application>::Get()) app->Poll();
    int w = 0, h = 0;
    renderer.OutputSize(w, h);
    input_.SetScreenSize(w, h);
    input_.BeginFrame();
    camera_.pixelWidth = w;
    camera_.pixelHeight = h;
    scene_.Step(dt);
    view_.Draw(scene_, camera_, w, h, renderer.Measure(), world_, ui_);
    renderer.Clear(camera_.backgroundColor);
    renderer.Draw(world_);
    renderer.Draw(ui_);
  }
  void Paused(bool paused) override {
    if (paused) input_.Clear();  // no key stays held and no finger stays down across a pause
    // The application owns pause and resume, so every component hears each
    // change once, whoever noticed it.
    if (engine::Application* app = engine::Locator<engine::Application>::Get())
      app->SetPaused(paused);
    else
      scene_.BroadcastApplicationPause(paused);
  }

 private:
  engine::Scene& scene_;
  engine::Camera& camera_;
  engine::Input& input_;
  MatchView view_;
  engine::DrawList world_, ui_;
};

bool LoadConfig(const Options& options, const std::string& assetsDir, MatchSceneConfig& config) {
  std::string error;
  if (!LoadMatchConfig(assetsDir, config, error)) {
    fmt::print(stderr, "vorple: {}\n", error);
    return false;
  }
  config.bot = options.bot;
  config.newcomer = options.newcomer;
  return true;
}

}  // namespace

int RunWindow(const Options& options, const std::string& assetsDir) {
  MatchSceneConfig config;
  if (!LoadConfig(options, assetsDir, config)) return 2;
  engine::TextureStore textures;
  AddGeneratedArt(textures, ArtDir());

  engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  engine::sdl::WindowOptions windowOptions;
  if (prefs) {
    const engine::sdl::WindowPlacement p = LoadWindowPlacement(*prefs);
    windowOptions.x = p.x;
    windowOptions.y = p.y;
    windowOptions.width = p.width;
    windowOptions.height = p.height;
    windowOptions.fullscreen = p.fullscreen;
  }
  engine::sdl::GameWindow window(textures);
  std::string error;
  if (!window.Open(windowOptions, &error)) {
    if (window.NoDisplay()) {
      fmt::print(stderr, "vorple: no display (set DISPLAY, or use --headless or --screenshot)\n");
      return 2;
    }
    fmt::print(stderr, "vorple: {}\n", error);
    return 1;
  }

  // Each launch is a fresh match unless a seed was asked for; the seed is
  // logged so a match worth another look can be played again.
  const uint64_t seed = options.seedGiven ? options.seed : std::random_device{}();
  engine::Log::Info("Match seed {} (replay with --seed {})", seed, seed);
  engine::Input input;
  engine::InputFeed feed(input);
  engine::ScopedService<engine::Input> provideInput(&input);
  engine::Scene scene(seed);
  MatchScene match(scene, config);

  engine::Application* app = engine::Locator<engine::Application>::Get();
  if (app) {
    app->AttachScene(&scene);
    window.SetFrameCap(app->TargetFrameRate());
  }
  MatchClient client(scene, match.GetCamera(), input);
  window.Run(client, &feed);
  if (prefs) SaveWindowPlacement(*prefs, window.Placement());
  if (app) app->AttachScene(nullptr);
  return 0;
}

int RunScreenshot(const Options& options, const std::string& assetsDir) {
  MatchSceneConfig config;
  if (!LoadConfig(options, assetsDir, config)) return 2;
  engine::TextureStore textures;
  AddGeneratedArt(textures, ArtDir());

  engine::Input input;
  input.SetScreenSize(kShotWidth, kShotHeight);
  engine::ScopedService<engine::Input> provideInput(&input);
  engine::Scene scene(options.seed);
  MatchScene match(scene, config);
  engine::Camera& camera = match.GetCamera();
  camera.pixelWidth = kShotWidth;
  camera.pixelHeight = kShotHeight;
  engine::FixedStepLoop loop;
  loop.Run(scene, options.shotFrames, [&](int64_t) {
    input.BeginFrame();
    return true;
  });

  engine::sdl::OffscreenRenderer off(kShotWidth, kShotHeight, textures);
  if (!off.Ok()) {
    fmt::print(stderr, "vorple: cannot render offscreen\n");
    return 1;
  }
  engine::DrawList world, ui;
  MatchView view;
  view.Draw(scene, camera, kShotWidth, kShotHeight, off.Renderer().Measure(), world, ui);
  off.Renderer().Clear(camera.backgroundColor);
  off.Renderer().Draw(world);
  off.Renderer().Draw(ui);
  std::string error;
  const std::filesystem::path path(options.screenshot);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!off.SavePng(options.screenshot, &error)) {
    fmt::print(stderr, "vorple: cannot write {}: {}\n", options.screenshot, error);
    return 1;
  }
  fmt::print("screenshot={} size={}x{} frames={}\n", options.screenshot, kShotWidth, kShotHeight, options.shotFrames);
  return 0;
}

}  // namespace vorple::app
