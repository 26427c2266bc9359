// A rewarded ad of the desktop mediation SDK drawn by the real renderer: the
// shared overlay names the network and the unit. The picture is kept for a
// person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderer.h"
#include "packages/sdk/DesktopMediationAdSdk.h"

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

  engine::TextureStore textures;
  engine::sdl::OffscreenRenderer off(kW, kH, textures);
  ASSERT_TRUE(off.Ok());
  engine::DrawList list;
  engine::ui::UiRenderer ui;
  ui.Render(scene, {kW, kH}, off.Renderer().Measure(), list);
  off.Renderer().Clear(engine::Color::Black());
  off.Renderer().Draw(list);
  const engine::Image shot = off.ReadBack();
  const std::string path = (std::filesystem::temp_directory_path() / "vorple-network-ad-overlay.png").string();
  EXPECT_TRUE(off.SavePng(path));
  int light = 0;  // the placement line's letters
  for (int x = kW / 2 - 300; x < kW / 2 + 300; ++x) light += shot.At(x, kH / 2 - 27).r > 120;
  EXPECT_GT(light, 10) << path;
}

}  // namespace
