// The skins screen as a player sees it, drawn off screen with the generated
// art of the shipped catalogue: both pages, each panel mode and both popups,
// at 1920 x 1080 and 1280 x 720. Set VORPLE_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TransportLayer/TL_AdUtility.h"
#include "ShotMatch.h"
#include "support/TransportFakes.h"
#include "app/Art.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "match/MatchScene.h"
#include "progression/ScoreManager.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/RewardedSkinPopup.h"
#include "screens/SkinItem.h"
#include "screens/SkinSelector.h"
#include "screens/SkinsScreen.h"
#include "screens/TrySkinPopup.h"
#include "screens/UIScreenController.h"

namespace vorple {
namespace {

using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;

// Fixture that builds a shipped-catalogue match with the skins screen open. Members are destroyed
// in reverse order, so each service must stay declared before the ScopedService that holds its
// address, and the fake ad manager before its facade.
struct Shots : ::testing::Test {
  testing_support::FakeAdManager ads;
  testing_support::ScopedFacade facade{&ads};
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  engine::Application app;
  engine::ScopedService<engine::Application> provideApp{&app};
  engine::Input input;
  engine::ScopedService<engine::Input> provideInput{&input};
  // Shared by the match's art and by each OffscreenRenderer in Shoot, so it has to outlive both.
  engine::TextureStore textures;
  engine::Scene scene{7};
  // Declared last so that it goes first: the match is built on the scene and the textures above.
  std::unique_ptr<MatchScene> match;

  // Connectivity and the kill total are put in place before the match exists, so its start-up code
  // already finds them. The total of 123 stays under the 150 kills item 14 asks for, which leaves
  // that item locked with progress to show.
  void SetUp() override {
    app.SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ScoreManager::SetTotalKillCount(123);
    match = testing_support::MakeShotMatch(scene, textures);
    ASSERT_TRUE(match);
    Step(10);  // past the start-up unlock pass
    UIScreenController::Instance()->OpenSkins();
    Step();
  }

  void Step(int frames = 1) { testing_support::StepShot(input, scene, frames); }
  SkinCollection& Collection() { return *SkinCollection::Instance(); }
  SkinsScreen& Screen() { return *UIScreenController::Instance()->skinsScreen; }
  SkinSelector& Selector() { return *Screen().selector; }
  // Invokes the button's listeners directly, without pointer or hit test, so a tile needn't be in
  // view. No frame runs here; Shoot or Step supplies it.
  void Tap(int item) { Collection().GetSkinItem(item)->button->onClick.Invoke(); }

  // Draws the frame at both sizes; keeps the pictures when asked to.
  engine::Image Shoot(const std::string& name) {
    engine::Image full;
    // Each size costs one scene step, so a call to Shoot moves animations on by two frames.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
      // The size is set before the step, so that the frame is laid out for the picture about to be
      // drawn.
      input.SetScreenSize(w, h);
      Step();
      engine::sdl::OffscreenRenderer off(w, h, textures);
      EXPECT_TRUE(off.Ok());
      engine::DrawList list;
      engine::ui::UiRenderer ui;
      ui.Render(scene, {static_cast<float>(w), static_cast<float>(h)}, off.Renderer().Measure(), list);
      off.Renderer().Clear(engine::Color::Black());
      off.Renderer().Draw(list);
      // An empty variable counts as unset, and then no file is written.
      if (const char* dir = std::getenv("VORPLE_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(off.SavePng(fmt::format("{}/skins_{}_{}x{}.png", dir, name, w, h)));
      }
      // Only the 1920 x 1080 picture is returned, so pixel positions in the tests are full HD
      // ones.
      if (w == 1920) full = off.ReadBack();
    }
    return full;
  }
};

// Compares with a 0xRRGGBB colour, allowing 4 per channel: 0xff4d5e is 255, 77, 94, so a green of
// 73 to 81 passes. The casts keep the differences signed.
bool Near(engine::Pixel p, uint32_t rgb) {
  return std::abs(p.r - static_cast<int>(rgb >> 16 & 0xff)) <= 4 && std::abs(p.g - static_cast<int>(rgb >> 8 & 0xff)) <= 4 &&
         std::abs(p.b - static_cast<int>(rgb & 0xff)) <= 4;
}

// One long walk through the screen: each picture relies on the page, selection, connectivity and
// ad state left by the steps before it.
TEST_F(Shots, BothPagesEveryModeAndBothPopups) {
  // The new page opens first; its frame is drawn in its colour.
  const engine::Image christmas = Shoot("page_christmas");
  EXPECT_TRUE(Near(christmas.At(600, 180), 0xff4d5e)) << "the grid's top frame line";
  Collection().OpenSkinPage(SkinPageType::Regular);
  const engine::Image regular = Shoot("page_regular_choose_color");
  EXPECT_TRUE(Near(regular.At(600, 180), 0x6ee7ff));
  EXPECT_FALSE(Near(regular.At(300, 330), 0x222a48)) << "the first tile shows its head";

  // Releasing after the step makes every pass a fresh press. Three presses end two rows down, not
  // three.
  for (int i = 0; i < 3; ++i) {
    input.KeyDown(engine::Key::Down);
    Step();
    input.KeyUp(engine::Key::Down);
  }
  const engine::Image focus = Shoot("keys_focus_tile");
  // From the selected tile (third row, second column) two rows down.
  EXPECT_TRUE(Near(focus.At(150 + 162 - 5, 190 + 4 * 162 + 74), 0xfde047)) << "the focus frame beside the tile";

  Collection().OpenSkinItem(Collection().GetSkinItem(3));  // Nipper, Kill 2
  Collection().IndexList.clear();  // announced
  Shoot("mode_selected_item");
  // Moves the selection away from item 3, so that tapping it offers to select it instead of
  // showing it as selected.
  Collection().SelectItem(0, 0);
  Tap(3);
  Shoot("mode_select_item");
  Tap(4);
  Shoot("mode_try_online");
  Tap(14);  // TotalKill 150: progress shown
  Shoot("mode_try_progress");
  // The connection stays off until the try popup needs it again further down.
  app.SetInternetReachability(engine::NetworkReachability::NotReachable);
  Tap(7);
  Shoot("mode_try_offline");
  Tap(25);
  Shoot("mode_platform_youtube");
  Tap(23);
  Shoot("mode_platform_facebook");
  Tap(27);
  Shoot("mode_watch_ad");

  ads.rewardedReady = true;
  Selector().watchAdButton->onClick.Invoke();
  Step();
  Shoot("popup_watch_ready");
  Screen().rewardedSkinPopup->WatchAdButton->onClick.Invoke();
  // The test itself reports the ad as watched to the end, which is what brings up the countdown.
  TL_AdUtility::OnRewardedAdWatched.Invoke("unit", "RewardedSkin", AdResult::REWARD);
  // The manual clock is moved separately from the scene's frames.
  clock.Advance(std::chrono::milliseconds(300));
  Shoot("popup_watch_countdown");
  Screen().rewardedSkinPopup->CloseButton->onClick.Invoke();
  // Cleared before the popup opens again, for the case with no video to offer.
  ads.rewardedReady = false;
  Tap(28);
  Selector().watchAdButton->onClick.Invoke();
  Step();
  Shoot("popup_watch_no_video");
  Screen().rewardedSkinPopup->CloseButton->onClick.Invoke();

  app.SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Tap(4);
  Selector().tryButton->onClick.Invoke();
  Step(100);
  Shoot("popup_try_spin");
  // Shoot's own two frames count too: 100 + 2 + 165 = 267, about 4.45 s at 60 a second.
  Step(165);  // 4.5 s in: the wheel has stopped on the free try
  Shoot("popup_try_free");
  Step(40);
  EXPECT_EQ(UIScreenController::Instance()->CurrentScreenType(), UIScreenType::Game) << "the try's match started";
}

}  // namespace
}  // namespace vorple

namespace vorple {
namespace {

TEST_F(Shots, EachPlatformHasItsTextsSizeAndButton) {
  // The screen opens on the other page, so the regular one is chosen first.
  Collection().OpenSkinPage(SkinPageType::Regular);
  struct Case {
    int item;
    const char* button;
    const char* text;
    float size;
    const char* sprite;
  } const cases[] = {
      {23, "Like Us", "Like our page", 72, SkinArtNames::FacebookButton},
      {24, "Follow", "Follow us", 72, SkinArtNames::TwitterButton},
      {25, "Subscribe", "Subscribe our channel", 56, SkinArtNames::YoutubeButton},
      {26, "Follow", "Follow us", 72, SkinArtNames::InstagramButton},
  };
  // No frame runs between tap and checks: the tap alone must have updated the one platform button
  // and its texts. Going through all four in a row also shows that size 56 for Youtube is set back
  // to 72 for the next.
  for (const Case& c : cases) {
    Tap(c.item);
    EXPECT_EQ(Selector().selectorMode, SelectorMode::Platform);
    EXPECT_EQ(Selector().platformButtonText->text, c.button);
    EXPECT_EQ(Selector().platformText->text, c.text);
    EXPECT_EQ(Selector().platformButtonText->fontSize, c.size) << c.button;
    EXPECT_EQ(Selector().platformButton->Object().GetComponent<engine::ui::Image>()->sprite.texture, c.sprite);
  }
}

}  // namespace
}  // namespace vorple
