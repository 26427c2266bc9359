// The desktop's test-ad player: fill and latency, the countdown, and one
// outcome per show.
#include <gtest/gtest.h>

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/AdPlayer.h"

namespace {

using packages::sdk::AdFormat;
using packages::sdk::AdPlayer;
using packages::sdk::AdPlayerOutcome;

// Drives one player in a scene stepped by hand at a fixed 60 frames a second, so countdowns and
// latencies depend on counted frames and not on real time.
class AdPlayerTest : public ::testing::Test {
 protected:
  AdPlayer& Make(packages::sdk::AdPlayerSettings s) {
    auto& canvas = engine::ui::CreateCanvas(scene, "Ads");
    AdPlayer& p = canvas.Object().AddComponent<AdPlayer>(5);
    p.settings = s;
    p.input = &input;
    // Stepped only after settings and input are in place, so the component never runs a frame
    // without them.
    scene.Step(dt);
    return p;
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 1.9 seconds is 114 frames.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
      input.BeginFrame();
      scene.Step(dt);
    }
  }
  static constexpr float dt = 1.0f / 60.0f;
  engine::Scene scene{1};
  engine::Input input;
};

// The checks fall at 114 and 126 frames, a tenth of a second either side of the two-second
// latency, so one frame of rounding cannot decide the result. Filling one format leaves the other
// empty.
TEST_F(AdPlayerTest, ARequestFillsAfterItsLatency) {
  AdPlayer& p = Make({.fill = 1, .latency = 2, .error = 0, .seconds = 5});
  p.Request(AdFormat::Rewarded);
  Seconds(1.9);
  EXPECT_FALSE(p.IsReady(AdFormat::Rewarded));
  Seconds(0.2);
  EXPECT_TRUE(p.IsReady(AdFormat::Rewarded));
  EXPECT_FALSE(p.IsReady(AdFormat::Interstitial));
}

// With no latency the request is filled at once, so Show can follow without a frame between.
// Closing a five-second ad after 1.0 second gives Closed, and after 5.1 seconds gives Watched.
// Close reports before it returns, which is why the outcome can be checked straight away.
TEST_F(AdPlayerTest, RewardedCountsOnlyWhenClosedAfterTheCountdown) {
  AdPlayer& p = Make({.fill = 1, .latency = 0, .error = 0, .seconds = 5});
  struct Case {
    double watched;
    AdPlayerOutcome outcome;
  } cases[] = {{1.0, AdPlayerOutcome::Closed}, {5.1, AdPlayerOutcome::Watched}};
  for (const Case& c : cases) {
    std::vector<AdPlayerOutcome> outcomes;
    p.Request(AdFormat::Rewarded);
    p.Show(AdFormat::Rewarded, "Revive", [&](AdPlayerOutcome o) { outcomes.push_back(o); });
    EXPECT_TRUE(p.IsShowing());
    Seconds(c.watched);
    p.Close();
    p.Close();  // a second close is nothing
    EXPECT_EQ(outcomes, (std::vector<AdPlayerOutcome>{c.outcome})) << c.watched;
    EXPECT_FALSE(p.IsShowing());
  }
}

TEST_F(AdPlayerTest, AnInterstitialClosesOnlyAtTheEndAndEscapeClosesIt) {
  AdPlayer& p = Make({.fill = 1, .latency = 0, .error = 0, .seconds = 2});
  std::vector<AdPlayerOutcome> outcomes;
  p.Request(AdFormat::Interstitial);
  p.Show(AdFormat::Interstitial, "", [&](AdPlayerOutcome o) { outcomes.push_back(o); });
  Seconds(1.0);
  p.Close();
  EXPECT_TRUE(p.IsShowing()) << "not before the countdown ends";
  Seconds(1.1);
  input.KeyDown(engine::Key::Left);
  // Both keys go down in the same frame: Left must stay hidden from GetKeyDown, while the ad
  // itself still has to react to Escape during the step.
  input.KeyDown(engine::Key::Escape);
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(engine::Key::Left)) << "the ad holds the keys: nothing steers beneath it";
  scene.Step(dt);
  EXPECT_EQ(outcomes, (std::vector<AdPlayerOutcome>{AdPlayerOutcome::Closed}));
  // The key was never released while the ad was up, so it is let go first to make the next KeyDown
  // a new press.
  input.KeyUp(engine::Key::Left);
  input.KeyDown(engine::Key::Left);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(engine::Key::Left)) << "and gives them back when it closes";
}

TEST_F(AdPlayerTest, NoFillOrAFailingShowEndsAtOnceAsFailed) {
  AdPlayer& empty = Make({.fill = 0, .latency = 0, .error = 0, .seconds = 5});
  empty.Request(AdFormat::Rewarded);
  EXPECT_FALSE(empty.IsReady(AdFormat::Rewarded));
  std::vector<AdPlayerOutcome> outcomes;
  empty.Show(AdFormat::Rewarded, "Revive", [&](AdPlayerOutcome o) { outcomes.push_back(o); });
  // Changed on a live player, which must use the new values from the next request on. Now the
  // request may fill and it is the show that fails; both paths report through the callback before
  // Show returns.
  empty.settings = {.fill = 1, .latency = 0, .error = 1, .seconds = 5};
  empty.Request(AdFormat::Rewarded);
  empty.Show(AdFormat::Rewarded, "Revive", [&](AdPlayerOutcome o) { outcomes.push_back(o); });
  EXPECT_EQ(outcomes, (std::vector<AdPlayerOutcome>{AdPlayerOutcome::Failed, AdPlayerOutcome::Failed}));
  EXPECT_FALSE(empty.IsShowing());
}

TEST(AdPlayerOverlay, TakesThePointerFromTheScreenBeneathAndClosesByItsButton) {
  engine::Scene scene(1);
  engine::Input input;
  input.SetScreenSize(1920, 1080);
  engine::ui::CreateEventSystem(scene, &input);
  auto& game = engine::ui::CreateCanvas(scene, "Game");
  int beneath = 0;
  // The button fills its whole canvas, so any tap that gets past the overlay raises the counter.
  engine::ui::CreateButton(scene, "Play", &game.Object(), engine::ui::RectLayout::Fill(), {})
      .onClick.AddListener([&] { ++beneath; });
  auto& ads = engine::ui::CreateCanvas(scene, "Ads");
  ads.sortingOrder = 1000;
  AdPlayer& p = ads.Object().AddComponent<AdPlayer>(5);
  p.settings = {.fill = 1, .latency = 0, .error = 0, .seconds = 5};
  p.input = &input;
  // Press and release are both queued before the frame begins, so a complete tap has to be
  // recognised within a single step.
  auto tap = [&](engine::Vec2 at) {
    input.PointerDown(engine::kMousePointer, at);
    input.PointerUp(engine::kMousePointer, at);
    input.BeginFrame();
    scene.Step(1.0f / 60.0f);
  };
  scene.Step(1.0f / 60.0f);
  tap({960, 540});
  ASSERT_EQ(beneath, 1) << "the screen takes taps while no ad is up";
  std::vector<AdPlayerOutcome> outcomes;
  p.Request(AdFormat::Rewarded);
  p.Show(AdFormat::Rewarded, "Revive", [&](AdPlayerOutcome o) { outcomes.push_back(o); });
  tap({960, 540});
  EXPECT_EQ(beneath, 1) << "the overlay takes it";
  // The point works out to (1730, 992). The countdown of five seconds has barely begun, so the
  // outcome is Closed and not Watched.
  tap({1920 - 40 - 150, 1080 - 40 - 48});  // the close button, top right (pointers are y-up)
  EXPECT_EQ(outcomes, (std::vector<AdPlayerOutcome>{AdPlayerOutcome::Closed}));
  tap({960, 540});
  EXPECT_EQ(beneath, 2) << "gone with the ad";
}

// The parts may come in any order, and latency, which is not named, stays at 0. The refused texts
// cover a value outside its range, an unknown name, a part with no value, and a value that is no
// number. "0.1x" shows that the whole value must be read, not just a leading number.
TEST(AdPlayerSettings, ParsesNamedPartsAndRefusesBadOnes) {
  packages::sdk::AdPlayerSettings s;
  std::string error;
  ASSERT_TRUE(packages::sdk::ParseAdPlayerSettings("seconds=3,fill=0.5", s, error)) << error;
  EXPECT_EQ(s.fill, 0.5);
  EXPECT_EQ(s.seconds, 3.0);
  EXPECT_EQ(s.latency, 0.0);
  for (const char* bad : {"fill=1.5", "latency=-1", "speed=2", "fill", "fill=abc", "error=0.1x"})
    EXPECT_FALSE(packages::sdk::ParseAdPlayerSettings(bad, s, error)) << bad;
}

}  // namespace
