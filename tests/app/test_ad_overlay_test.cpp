// The desktop's test-ad overlay drawn by the real renderer over a screen:
// it covers the whole window and shows its title, placement, countdown and
// close button. The picture is kept for a person to look at.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/AdPlayer.h"
#include "support/UiShot.h"

namespace {

constexpr int kW = 1280, kH = 720;

TEST(TestAdOverlay, CoversEveryScreenWithItsPlaceholder) {
  engine::Scene scene(1);
  auto& game = engine::ui::CreateCanvas(scene, "Game");
  engine::ui::CreateImage(scene, "Bright", &game.Object(), engine::ui::RectLayout::Fill(), {}, {1, 0.8f, 0.1f, 1});
  auto& ads = engine::ui::CreateCanvas(scene, "TestAdCanvas");
  ads.sortingOrder = 1000;
  auto& player = ads.Object().AddComponent<packages::sdk::AdPlayer>(3);
  scene.Step(1.0f / 60.0f);
  player.Request(packages::sdk::AdFormat::Rewarded);
  player.Show(packages::sdk::AdFormat::Rewarded, "Revive", [](packages::sdk::AdPlayerOutcome) {});
  for (int i = 0; i < 90; ++i) scene.Step(1.0f / 60.0f);  // 1.5 s into the countdown

  const auto [shot, path] = testing_support::DrawUiOffscreen(scene, kW, kH, "vorple-test-ad-overlay.png");
  ASSERT_EQ(shot.Width(), kW);
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{kW - 5, kH - 5}, std::pair{200, kH / 2}}) {
    const engine::Pixel p = shot.At(x, y);
    EXPECT_LT(p.r, 60) << x << "," << y << ": the bright screen beneath is covered (" << path << ")";
  }
  int light = 0;  // the title's letters
  for (int x = kW / 2 - 200; x < kW / 2 + 200; ++x) light += shot.At(x, kH / 2 - 107).r > 200;
  EXPECT_GT(light, 10) << path;
}

}  // namespace
