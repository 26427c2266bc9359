#include "app/Window.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/Art.h"
#include "app/PlatformServices.h"
#include "app/ServiceLayer.h"
#include "app/WindowMemory.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SceneClient.h"
#include "engine/sdl/SceneDrawPhase.h"
#include "engine/sdl/SdlFrameCapture.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Png.h"
#include "match/GameManager.h"
#include "engine/services/Prefs.h"
#include "match/MatchScene.h"
#include "progression/SkinCollection.h"
#include "screens/DeadScreen.h"
#include "screens/PauseOverlay.h"
#include "screens/QuitPrompt.h"
#include "screens/UIScreenController.h"

namespace vorple::app {

namespace {

constexpr float kShotDelta = 1.0f / 60.0f;

// Pictures that replace generated art: $VORPLE_ART_DIR, else assets/art
// under the working folder (where `make run` starts the game).
std::string ArtDir() {
  if (const char* env = std::getenv("VORPLE_ART_DIR"); env && *env) return env;
  std::error_code ec;
  return std::filesystem::is_directory("assets/art", ec) ? "assets/art" : "";
}

bool LoadConfig(const Options& options, const std::string& assetsDir, MatchSceneConfig& config) {
  std::string error;
  if (!LoadMatchConfig(assetsDir, config, error)) {
    fmt::print(stderr, "vorple: {}\n", error);
    return false;
  }
  config.bot = options.bot;
  config.newcomer = options.newcomer;
  // Someone named to answer the ads takes the offers too, so their ads play.
  config.takeOffers = !options.adViewer.empty();
  return true;
}

// Opens a screen the way the game would reach it, with sample figures where
// the screen shows the results of a match.
void OpenForPicture(const std::string& name) {
  UIScreenController& ui = UIScreenController::Ref();
  GameManager* gm = GameManager::Instance();
  if (name == "Game" || name == "Paused") {
    if (gm) gm->StartGame(-1);
  } else if (name == "Quit") {
    ui.OpenMenu();
    if (QuitPrompt* q = QuitPrompt::Instance()) q->Ask();
  } else if (name == "Dead") {
    if (ui.deadScreen) ui.deadScreen->SetValues(57, 83, 2, 57, 48);
    ui.OpenDead();
  } else {
    if (name == "Congrats")
      if (SkinCollection* sc = SkinCollection::Instance()) sc->IndexList = {1};
    ui.Open(UIScreenController::TypeNamed(name));
  }
}

}  // namespace

int RunWindow(const Options& options, const std::string& assetsDir) {
  MatchSceneConfig config;
  if (!LoadConfig(options, assetsDir, config)) return 2;
  config.autoStart = options.bot;  // the player walks the screens, unless the bot plays
  engine::TextureStore textures;
  AddGeneratedArt(textures, ArtDir(), &config.skins.looks);
  // Pictures that arrive while playing (the promotion button's icon) go here too.
  engine::ScopedService<engine::TextureStore> provideTextures(&textures);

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
  // The desktop stand-ins (test-ad player, event log, share folder, local
  // game services) come with the window.
  if (ServiceLayer* services = ServiceLayer::Current()) services->AddTo(scene, true);
  MatchScene match(scene, config);

  engine::Application* app = engine::Locator<engine::Application>::Get();
  if (app) {
    app->AttachScene(&scene);
    window.SetFrameCap(app->TargetFrameRate());
  }
  engine::FrameDriver driver(scene);
  driver.SetInput([&input] { input.BeginFrame(); });
  AddServicePolls(driver);
  driver.AddPoll([app, &window] {
    if (app && app->QuitRequested()) window.RequestQuit();
  });
  engine::sdl::SceneDrawPhase drawing(match.GetCamera(), window.Renderer());
  driver.SetDrawing(&drawing);
  engine::sdl::SdlFrameCapture capture(window.Renderer(), textures);
  engine::ScopedService<engine::FrameCapture> provideCapture(&capture);
  engine::sdl::SceneClient client(driver, drawing, input);
  client.SetCapture(&capture);
  window.Run(client, &feed);
  if (prefs) SaveWindowPlacement(*prefs, window.Placement());
  if (app) app->AttachScene(nullptr);
  return 0;
}

int RunScreenshot(const Options& options, const std::string& assetsDir) {
  MatchSceneConfig config;
  if (!LoadConfig(options, assetsDir, config)) return 2;
  engine::TextureStore textures;
  AddGeneratedArt(textures, ArtDir(), &config.skins.looks);
  // Pictures that arrive while playing (the promotion button's icon) go here too.
  engine::ScopedService<engine::TextureStore> provideTextures(&textures);

  engine::Input input;
  // A picture is not play: like a headless run it keeps its records in
  // memory and leaves the player's save data alone.
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);
  const int kShotWidth = options.shotWidth, kShotHeight = options.shotHeight;
  if (!options.openScreen.empty()) config.autoStart = false;  // the screen stays as opened
  input.SetScreenSize(kShotWidth, kShotHeight);
  engine::ScopedService<engine::Input> provideInput(&input);
  engine::Scene scene(options.seed);
  if (ServiceLayer* services = ServiceLayer::Current()) services->AddTo(scene, false);
  MatchScene match(scene, config);
  engine::sdl::OffscreenRenderer off(kShotWidth, kShotHeight, textures);
  if (!off.Ok()) {
    fmt::print(stderr, "vorple: cannot render offscreen\n");
    return 1;
  }
  engine::sdl::SceneDrawPhase drawing(match.GetCamera(), off.Renderer());
  engine::sdl::SdlFrameCapture capture(off.Renderer(), textures);
  engine::ScopedService<engine::FrameCapture> provideCapture(&capture);
  engine::FrameDriver driver(scene);
  driver.SetInput([&input] { input.BeginFrame(); });
  AddServicePolls(driver);
  // Only the last frame is drawn: the software rasterizer costs more than
  // the frames before it.
  if (options.shotFrames == 1) driver.SetDrawing(&drawing);
  driver.Run(options.shotFrames, kShotDelta, [&](int64_t frame) {
    if (frame == 1 && !options.openScreen.empty()) OpenForPicture(options.openScreen);
    if (frame == options.shotFrames / 2 && options.openScreen == "Paused")
      if (PauseOverlay* p = PauseOverlay::Instance()) p->Pause();
    if (frame == options.shotFrames - 1) driver.SetDrawing(&drawing);
    return true;
  });
  std::string error;
  const std::filesystem::path path(options.screenshot);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!off.SavePng(options.screenshot, &error)) {
    fmt::print(stderr, "vorple: {}: cannot be written ({})\n", options.screenshot, error);
    return 2;
  }
  fmt::print("screenshot={} size={}x{} frames={}\n", options.screenshot, kShotWidth, kShotHeight, options.shotFrames);
  return 0;
}

}  // namespace vorple::app
