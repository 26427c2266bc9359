// The offers as a player sees them, drawn off screen with the generated art:
// the revive and longer-start popups, the rate prompt, the match screenshot
// (read back from a drawn frame, cropped and stamped) on its share screen,
// and the local leaderboard panel. Set VORPLE_SHOT_DIR to keep the pictures.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Art.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlFrameCapture.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRenderer.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "packages/sdk/LocalGameServices.h"
#include "screens/CaptureScreenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/AchievementsPanel.h"
#include "screens/LeaderboardPanel.h"
#include "screens/RatePopup.h"
#include "screens/ShareScreenshotScreen.h"
#include "screens/SocialPlatformUtilities.h"
#include "screens/UIScreenController.h"
#include "ShotMatch.h"
#include "support/ScratchDir.h"

namespace vorple {
namespace {

// Builds a whole match scene on in-memory preferences and a scratch save folder, then walks one
// test through the offer screens, drawing each off screen. The services are members declared ahead
// of the scene and the match, so they are in place before either is built and are destroyed after
// both. Step advances the scene, Draw paints its current UI into a given renderer, and Shoot does
// both with a fresh renderer and returns the pixels. The test is one long sequence: each part
// starts from the screen and the stored scores that the part before it left.
struct OfferShots : ::testing::Test {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::Application app;
  engine::ScopedService<engine::Application> provideApp{&app};
  engine::Input input;
  engine::ScopedService<engine::Input> provideInput{&input};
  testing_support::ScratchDir data;
  // Takes its folder from the scratch directory, which therefore has to be declared first.
  packages::sdk::LocalGameServices games{data.Path()};
  engine::ScopedService<packages::sdk::LocalGameServices> provideGames{&games};
  // The match, each offscreen renderer and the frame capture all work on this one store.
  engine::TextureStore textures;
  engine::Scene scene{7};
  std::unique_ptr<MatchScene> match;

  void SetUp() override {
    // The same size as the pictures, so a position read from the layout can be used as a pointer
    // position.
    input.SetScreenSize(1920, 1080);
    match = testing_support::MakeShotMatch(scene, textures);
    // A fatal failure in SetUp makes googletest skip the test body, so the body can use the match
    // without checking it.
    ASSERT_TRUE(match);
    Step(10);
  }
  void Step(int frames = 1) { testing_support::StepShot(input, scene, frames); }
  // Valid only once SetUp has built the match, as the instance is not checked.
  UIScreenController& Ui() { return *UIScreenController::Instance(); }
  // Draws the UI into `off` (1920 x 1080) and keeps the picture when asked.
  void Draw(engine::sdl::OffscreenRenderer& off, const std::string& name) {
    engine::DrawList list;
    engine::ui::UiRenderer ui;
    ui.Render(scene, {1920.0f, 1080.0f}, off.Renderer().Measure(), list);
    off.Renderer().Clear({0.1f, 0.14f, 0.24f, 1});
    off.Renderer().Draw(list);
    // Unset and empty both mean that no picture is saved. With a folder set, the name "menu"
    // becomes offers_menu.png in it.
    if (const char* dir = std::getenv("VORPLE_SHOT_DIR"); dir && *dir) {
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(off.SavePng(fmt::format("{}/offers_{}.png", dir, name)));
    }
  }
  engine::Image Shoot(const std::string& name) {
    // Gives a screen that was just opened one frame to update before it is drawn.
    Step();
    engine::sdl::OffscreenRenderer off(1920, 1080, textures);
    EXPECT_TRUE(off.Ok());
    Draw(off, name);
    return off.ReadBack();
  }
};

TEST_F(OfferShots, PopupsScreenshotAndLeaderboards) {
  Ui().OpenMenu();
  Shoot("menu");  // with the social button
  Ui().OpenRevive();
  const engine::Image revive = Shoot("revive");
  // Compares the centre of the picture with a point near its corner.
  EXPECT_NE(revive.At(960, 540), revive.At(20, 20)) << "the card over the dimmed screen";
  Ui().OpenStartOffer();
  Shoot("start_offer");
  Ui().OpenMenu();
  RatePopup::Instance()->ShowPopup();
  // Shoot steps a single frame, so the popup gets thirty of its own to come up, and thirty more to
  // go away before the next screen opens.
  Step(30);
  Shoot("rate");
  RatePopup::Instance()->HidePopup();
  Step(30);

  // The match screen drawn, then captured from that very frame.
  Ui().OpenGame();
  // Shoot will not do here, because its renderer is gone when it returns. The capture reads from
  // this renderer, so it must already hold the drawn match and must outlive the capture.
  engine::sdl::OffscreenRenderer frame(1920, 1080, textures);
  Step();
  Draw(frame, "game");
  engine::sdl::SdlFrameCapture capture(frame.Renderer(), textures);
  {
    engine::ScopedService<engine::FrameCapture> provide(&capture);
    CaptureScreenshot::Instance()->TakeScreenshotWithLogo();
    // Inside the scope on purpose: the capture service is still provided while this frame runs.
    Step();
  }
  const Picture shot = CaptureScreenshot::Instance()->ScreenshotWithLogoTexture();
  ASSERT_TRUE(shot);
  // The full height is kept and the width cropped to 4:5, as 1080 * 4 / 5 = 864.
  EXPECT_EQ(shot->Width(), 864);
  EXPECT_EQ(shot->Height(), 1080);
  // Set by hand here, so that the check after the return to the menu has a flag to see cleared.
  GameManager::Instance()->screenshotTaken = true;
  Ui().OpenScreenshot();
  Shoot("share_screen");
  EXPECT_EQ(Ui().screenshotScreen->ssImage->texture, CaptureScreenshot::kScreenshotTexture);
  Ui().OpenMenu();
  EXPECT_FALSE(GameManager::Instance()->screenshotTaken) << "leaving the screen clears the flag";

  // The scores are deliberately out of order, with the best one last.
  for (int s : {120, 75, 300}) games.KeepScore(s, SocialPlatformUtilities::leaderboardLongestVorple);
  games.KeepScore(42, SocialPlatformUtilities::leaderboardKills);
  games.ShowLeaderboardView();
  Shoot("leaderboards");
  LeaderboardPanel* panel = match->Parts().screensLeaderboard;
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->Shown());
  // The key is held across one step, so the panel sees it down during a frame, and is released
  // afterwards so that it does not act on the next view.
  input.KeyDown(engine::Key::Escape);
  Step();
  input.KeyUp(engine::Key::Escape);
  EXPECT_FALSE(panel->Shown());

  // The achievements view: opened by the services, closed by its button.
  games.ReportProgress("first_kill", 100, {});
  games.IncrementAchievement("pellets_eaten", 240, {});
  games.ShowAchievementsView();
  const engine::Image achievements = Shoot("achievements");
  AchievementsPanel* list = match->Parts().screensAchievements;
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->Shown());
  // Counted steps do not move the percentage: 240 steps still read 0%. The match includes the
  // exact spacing of the row.
  EXPECT_NE(list->list->text.find("pellets_eaten   0%   240 steps"), std::string::npos) << list->list->text;
  // Read after Shoot has stepped and drawn the view, when the button has its place on the screen.
  const engine::Vec2 close =
      list->closeButton->Object().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  // Press and release both arrive before the one step, at the same point, and must still count as
  // a click.
  input.PointerDown(engine::kMousePointerId, close);  // by mouse
  input.PointerUp(engine::kMousePointerId, close);
  Step();
  EXPECT_FALSE(list->Shown());
}

}  // namespace
}  // namespace vorple
