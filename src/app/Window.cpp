#include "app/Window.h"

#include <fmt/format.h>

#include <filesystem>

#include "app/Art.h"
#include "app/DemoScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/services/Png.h"

namespace vorple::app {

namespace {

constexpr int kShotWidth = 1920, kShotHeight = 1080;

void AddPicture(engine::DrawList& list, std::string_view texture, engine::Rect r, engine::Color32 tint = {}) {
  const engine::Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  list.AddQuad(texture, c, {0, 0, 1, 1}, tint);
}

// A placeholder overlay until the UI screens exist: the logo, the d-pad and
// a row of buttons, scaled with the screen height.
void AddDemoOverlay(engine::DrawList& list, int width, int height) {
  const float s = static_cast<float>(height) / 1080.0f;
  AddPicture(list, art::kLogo, {24 * s, 20 * s, 420 * s, 118 * s});
  const float pad = 300 * s;
  const engine::Rect base{60 * s, height - pad - 50 * s, pad, pad};
  AddPicture(list, art::kDpadBase, base);
  const float arrow = 86 * s;
  const engine::Vec2 mid = base.Center();
  const engine::Vec2 up[4] = {{mid.x - arrow / 2, mid.y - pad * 0.47f}, {mid.x + arrow / 2, mid.y - pad * 0.47f},
                              {mid.x + arrow / 2, mid.y - pad * 0.47f + arrow}, {mid.x - arrow / 2, mid.y - pad * 0.47f + arrow}};
  for (int k = 0; k < 4; ++k) {
    engine::Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = mid + engine::Rotate(up[i] - mid, -90.0f * k);
    list.AddQuad(art::kDpadArrow, q, {0, 0, 1, 1}, {255, 255, 255, static_cast<uint8_t>(k == 1 ? 255 : 150)});
  }
  AddPicture(list, art::kDpadKnob, {mid.x - 55 * s, mid.y - 55 * s, 110 * s, 110 * s}, {255, 255, 255, 200});
  const char* icons[] = {"icon_pause", "icon_sound", "icon_settings"};
  for (int i = 0; i < 3; ++i) {
    const engine::Rect button{width - (i + 1) * 104 * s - 16 * s, 24 * s, 88 * s, 88 * s};
    AddPicture(list, art::kGlow, {button.x - 14 * s, button.y - 14 * s, button.width + 28 * s, button.height + 28 * s},
               {0, 0, 0, 120});
    AddPicture(list, icons[i], {button.x + 14 * s, button.y + 14 * s, 60 * s, 60 * s});
  }
  list.AddText("Length 142", {width - 24 * s, 128 * s}, 34 * s, {255, 255, 255, 230}, engine::TextAlign::Right);
  list.AddText("Kills 3", {width - 24 * s, 170 * s}, 34 * s, {255, 210, 63, 230}, engine::TextAlign::Right);
}

// Steps the scene and draws it each frame; the camera follows the first
// snake's head.
class DemoClient : public engine::sdl::WindowClient {
 public:
  DemoClient(engine::Scene& scene, engine::Camera& camera) : scene_(scene), camera_(camera), follow_(scene.Find("head")) {}

  void Frame(float dt, engine::sdl::SdlRenderer& renderer) override {
    int w = 0, h = 0;
    renderer.OutputSize(w, h);
    camera_.pixelWidth = w;
    camera_.pixelHeight = h;
    scene_.Step(dt);
    if (follow_) {
      const engine::Vec2 at = camera_.Object().Position();
      const float k = std::min(1.0f, dt * 6.0f);
      camera_.Object().SetPosition(engine::Lerp(at, follow_->Position(), k));
    }
    world_.Clear();
    renderer_.SetTextMeasure(&renderer.Measure());
    renderer_.Render(scene_, camera_, world_);
    overlay_.Clear();
    AddDemoOverlay(overlay_, w, h);
    renderer.Clear(camera_.backgroundColor);
    renderer.Draw(world_);
    renderer.Draw(overlay_);
  }
  void Paused(bool paused) override { scene_.BroadcastApplicationPause(paused); }

 private:
  engine::Scene& scene_;
  engine::Camera& camera_;
  engine::SceneObject* follow_;
  engine::WorldRenderer renderer_;
  engine::DrawList world_;
  engine::DrawList overlay_;
};

}  // namespace

int RunWindow(const Options& options) {
  engine::TextureStore textures;
  AddGeneratedArt(textures);
  engine::Scene scene(options.seed);
  engine::Camera& camera = BuildDemoScene(scene, {}, options.seed);
  engine::sdl::GameWindow window(textures);
  std::string error;
  if (!window.Open({}, &error)) {
    fmt::print(stderr, "vorple: {}\n", error);
    return 1;
  }
  DemoClient client(scene, camera);
  window.Run(client, nullptr);
  return 0;
}

int RunScreenshot(const Options& options) {
  engine::TextureStore textures;
  AddGeneratedArt(textures);
  engine::Scene scene(options.seed);
  engine::Camera& camera = BuildDemoScene(scene, {}, options.seed);
  camera.pixelWidth = kShotWidth;
  camera.pixelHeight = kShotHeight;
  for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60.0f);

  engine::sdl::OffscreenRenderer off(kShotWidth, kShotHeight, textures);
  if (!off.Ok()) {
    fmt::print(stderr, "vorple: cannot render offscreen\n");
    return 1;
  }
  engine::DrawList world, overlay;
  engine::WorldRenderer renderer;
  renderer.SetTextMeasure(&off.Renderer().Measure());
  renderer.Render(scene, camera, world);
  AddDemoOverlay(overlay, kShotWidth, kShotHeight);
  off.Renderer().Clear(camera.backgroundColor);
  off.Renderer().Draw(world);
  off.Renderer().Draw(overlay);
  std::string error;
  const std::filesystem::path path(options.screenshot);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!off.SavePng(options.screenshot, &error)) {
    fmt::print(stderr, "vorple: cannot write {}: {}\n", options.screenshot, error);
    return 1;
  }
  fmt::print("screenshot={} size={}x{}\n", options.screenshot, kShotWidth, kShotHeight);
  return 0;
}

}  // namespace vorple::app
