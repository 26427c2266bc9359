// A rewarded ad of the desktop mediation SDK drawn by the real renderer: the
// shared overlay names the network and the unit. The picture is kept for a
// person to look at.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/DesktopMediationAdSdk.h"
#include "support/UiShot.h"

namespace {

constexpr int kW = 1280, kH = 720;

TEST(NetworkAdOverlay, NamesTheNetworkAndTheUnitOnTheSharedOverlay) {
  engine::Scene scene(1);
  auto& ads = engine::ui::CreateCanvas(scene, "TestAdCanvas");
  ads.sortingOrder = 1000;
  auto& player = ads.Object().AddComponent<packages::sdk::AdPlayer>(3);
  scene.Step(1.0f / 60.0f);
  packages::sdk::DesktopMediationAdSdk sdk(&player, [&scene] { return scene.GetTime().RealTime(); }, 3);
  packages::sdk::MediationSdkConfiguration start;
  start.adUnitId = "rewarded-revive";
  sdk.InitializeSdk(start);
  sdk.RequestRewardedVideo("rewarded-revive", 0, 0);
  for (int i = 0; i < 130; ++i) {
    sdk.Pump();
    scene.Step(1.0f / 60.0f);
  }
  ASSERT_TRUE(sdk.ShowRewardedVideo("rewarded-revive").ok);
  for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60.0f);

  const auto [shot, path] = testing_support::DrawUiOffscreen(scene, kW, kH, "vorple-network-ad-overlay.png");
  ASSERT_EQ(shot.Width(), kW);
  int light = 0;  // the placement line's letters
  for (int x = kW / 2 - 300; x < kW / 2 + 300; ++x) light += shot.At(x, kH / 2 - 27).r > 120;
  EXPECT_GT(light, 10) << path;
}

}  // namespace
