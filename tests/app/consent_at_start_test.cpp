// The window's service layer with the Production set on a fresh install:
// the consent dialog is up within the first seconds, over every screen, and
// drawn by the real renderer (the picture is kept for a person to look at).
#include <gtest/gtest.h>

#include <filesystem>

#include "TransportLayer/TransportLayerSettings.h"
#include "app/ServiceLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/UiRenderer.h"
#include "packages/sdk/ConsentDialog.h"

namespace {

constexpr int kW = 1280, kH = 720;

TEST(ConsentAtStart, AFreshInstallWithTheProductionSetIsAskedInTheFirstSeconds) {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock(&clock);
  engine::Input input;
  engine::ScopedService<engine::Input> provideInput(&input);
  vorple::app::Options options;
  options.services = "production";
  std::string error;
  auto services = vorple::app::ServiceLayer::Start(options, VORPLE_SOURCE_DIR "/assets", {}, error);
  ASSERT_TRUE(services) << error;
  {
    engine::Scene scene(1);
    services->AddTo(scene, true);
    engine::SceneObject* canvas = scene.Find("TestAdCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* dialog = canvas->GetComponent<packages::sdk::ConsentDialog>();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 120 && !dialog->IsShowing(); ++i) {
      input.BeginFrame();
      services->PumpSdks();  // as the frame driver does before each step
      scene.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(dialog->IsShowing());

    engine::TextureStore textures;
    engine::sdl::OffscreenRenderer off(kW, kH, textures);
    ASSERT_TRUE(off.Ok());
    engine::DrawList list;
    engine::ui::UiRenderer ui;
    ui.Render(scene, {kW, kH}, off.Renderer().Measure(), list);
    off.Renderer().Clear(engine::Color::Black());
    off.Renderer().Draw(list);
    const engine::Image shot = off.ReadBack();
    const std::string path = (std::filesystem::temp_directory_path() / "vorple-consent-dialog.png").string();
    EXPECT_TRUE(off.SavePng(path));
    // The two answers are the same blue, side by side below the text (sampled
    // beside their labels).
    const int y = kH / 2 + 310 * kH / 1080;
    const engine::Pixel left = shot.At(kW / 2 - 420 * kW / 1920, y), right = shot.At(kW / 2 + 420 * kW / 1920, y);
    EXPECT_GT(left.b, 200) << path;
    EXPECT_EQ(left.b, right.b) << path;
    services->Remove();
  }
  services.reset();
  Quillmoor::TransportLayer::TransportLayerSettings::Reset();
}

}  // namespace
