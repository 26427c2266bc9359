// The window's service layer with the Production set on a fresh install:
// the consent dialog is up within the first seconds, over every screen, and
// drawn by the real renderer (the picture is kept for a person to look at).
#include <gtest/gtest.h>

#include "TransportLayer/TransportLayerSettings.h"
#include "app/ServiceLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/MemoryPrefs.h"
#include "packages/sdk/ConsentDialog.h"
#include "support/UiShot.h"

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

    const auto [shot, path] = testing_support::DrawUiOffscreen(scene, kW, kH, "vorple-consent-dialog.png");
    ASSERT_EQ(shot.Width(), kW);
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
