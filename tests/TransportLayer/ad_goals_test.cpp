// Ad goals: points per shown ad, each goal's attribution event sent once
// when the stored points first reach its threshold, kept in the store.
#include <gtest/gtest.h>

#include "TransportLayer/TL_AppTrackingAnalyticUtility.h"
#include "TransportLayer/TL_AppTrackingConfig.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Locator.h"
#include "engine/services/SqlitePrefs.h"
#include "support/ScratchDir.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using Goals = tl::TL_AppTrackingAnalyticUtility;

// Checks how ad points add up to goal events, using a real SQLite store and a tracking manager
// that only keeps the tokens it receives. Points and counts go through the located Prefs, and a
// check compares the points with the thresholds and sends the events through the TransportLayer's
// tracking manager. Both must therefore be in place before a goal function is called. The later
// tests need neither: they try the threshold validator and the config reader directly.
class TokenLog final : public tl::IAppTrackingManager {
 public:
  std::vector<std::string> tokens;
  void Initialize(const tl::AppTrackingManagerConfig&) override {}
  // An event with an empty token is kept as "?", so it still counts when no tokens are configured.
  void TrackEvent(const tl::AppTrackingEvent& e) override { tokens.push_back(e.eventToken.empty() ? "?" : e.eventToken); }
  std::string GetInterstitialEventId() override { return {}; }
  std::string GetRewardedEventId() override { return {}; }
};

struct AdGoals : ::testing::Test {
  testing_support::ScratchDir dir;
  std::unique_ptr<engine::SqlitePrefs> prefs;
  TokenLog tracking;
  void Open() {
    // The locator lets go of the old store before it's destroyed, and the old store is closed
    // before the same file is opened again. Calling this in mid-test therefore acts as a restart
    // with the data kept.
    if (prefs) engine::Locator<engine::Prefs>::Reset();
    prefs.reset();
    std::string error;
    prefs = engine::SqlitePrefs::Open(dir / "prefs.db", error);
    ASSERT_TRUE(prefs) << error;
    engine::Locator<engine::Prefs>::Provide(prefs.get());
  }
  void SetUp() override {
    Open();
    tl::TransportLayer::AppTrackingManager = &tracking;
  }
  void TearDown() override {
    // The tracking manager and the store belong to this fixture, so the global pointers are
    // cleared before they dangle.
    tl::TransportLayer::AppTrackingManager = nullptr;
    engine::Locator<engine::Prefs>::Reset();
  }
};

// With no tokens set (the defaults), each goal is told apart by its place in `tokens`.
TEST_F(AdGoals, EachGoalIsSentOnceWhenItsThresholdIsFirstReached) {
  Goals::AddAppTrackingAdGoalPoints(240);
  // A rewarded ad adds 25 and then checks the goals: 240 + 25 = 265 passes 250. Adding points
  // alone sends nothing.
  Goals::SetRewardedAdCount();  // 265
  EXPECT_EQ(tracking.tokens.size(), 1u);
  EXPECT_EQ(Goals::GetAppTrackingAdGoalIndex(), 1);
  Goals::SetInterstitialAdCount();  // 275: nothing new
  EXPECT_EQ(tracking.tokens.size(), 1u);
  // 275 + 115 = 390 stays just under 400, so it's the next rewarded ad, reaching 415, that crosses
  // the second threshold.
  Goals::AddAppTrackingAdGoalPoints(115);  // 390
  Goals::SetRewardedAdCount();             // 415: goal 2 only
  EXPECT_EQ(tracking.tokens.size(), 2u);
  EXPECT_EQ(Goals::GetAppTrackingAdGoalIndex(), 2);
  EXPECT_EQ(Goals::TL_AD_INT_COUNT(), 1);
  EXPECT_EQ(Goals::TL_AD_REW_COUNT(), 2);
  Open();  // a new run on the same store
  EXPECT_EQ(Goals::GetAppTrackingAdGoalPoints(), 415);
  EXPECT_EQ(Goals::GetAppTrackingAdGoalIndex(), 2);
  EXPECT_EQ(Goals::TL_AD_REW_COUNT(), 2);
}

TEST_F(AdGoals, AJumpOverTwoThresholdsSendsBothInOrder) {
  // 450 is past 250 and 400 but short of 600, so a single check has to send two events.
  Goals::AddAppTrackingAdGoalPoints(450);
  Goals::CheckAndSendAppTrackingAdGoalEvent();
  EXPECT_EQ(tracking.tokens.size(), 2u);
  EXPECT_EQ(Goals::GetAppTrackingAdGoalIndex(), 2);
  Goals::AddAppTrackingAdGoalPoints(1000);
  Goals::CheckAndSendAppTrackingAdGoalEvent();
  // At 1450 points all three goals have gone out, and a repeated check must add nothing.
  Goals::CheckAndSendAppTrackingAdGoalEvent();
  EXPECT_EQ(tracking.tokens.size(), 3u) << "three goals, each once";
}

TEST(AdGoalThresholds, AtMostThreePositiveAscending) {
  const struct {
    std::vector<int> thresholds;
    // An empty list is valid, while equal neighbours such as 250, 250 are not: each threshold must
    // be strictly above the one before.
    bool ok;
  } cases[] = {{{250, 400, 600}, true}, {{}, true},           {{250, 400, 600, 800}, false},
               {{400, 250, 600}, false}, {{0, 10, 20}, false}, {{250, 250}, false}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Goals::ValidGoalThresholds(c.thresholds, error), c.ok) << error;
    EXPECT_EQ(error.empty(), c.ok);
  }
}

TEST(AdGoalConfig, TheShippedFileReadsAndABadFieldIsNamed) {
  const auto shipped =
      tl::LoadTL_AppTrackingConfig(std::string(VORPLE_SOURCE_DIR) + "/assets/" + tl::kTL_AppTrackingConfigFile);
  ASSERT_TRUE(shipped.settings) << shipped.error;
  EXPECT_EQ(shipped.settings->GoalThresholdArray, (std::vector<int>{250, 400, 600}));
  EXPECT_EQ(shipped.settings->RewardedPoint, 25);
  const struct {
    const char* text;
    // Entries are numbered from 0, so the quoted "400" in second place is reported as entry 1.
    const char* says;
  } cases[] = {
      {R"("GoalThresholdArray": [250, 400, 600, 800])", "field 'GoalThresholdArray' holds 4 thresholds, at most 3"},
      {R"("GoalThresholdArray": [250, "400"])", "field 'GoalThresholdArray' entry 1 must be a whole number"},
      {R"("GoalThresholdArray": [0, 400])", "field 'GoalThresholdArray' entry 0 (0) must be above 0"},
      {R"("GoalThresholdArray": [250, 250])", "field 'GoalThresholdArray' entry 1 (250) must be above the one before"},
      {R"("GoalThresholdArray": [250], "RewardedPoint": -1)", "field 'RewardedPoint'"},
  };
  for (const auto& c : cases) {
    // Wraps each fragment in otherwise complete JSON so that the fragment is the only thing wrong.
    // The valid RewardedPoint is left out when the fragment brings its own, which avoids a
    // duplicate key.
    const std::string text = std::string(R"({"AdGoal1ID": "a", "AdGoal2ID": "b", "AdGoal3ID": "c", )") +
                             (std::string_view(c.text).find("RewardedPoint") == std::string_view::npos
                                  ? R"("RewardedPoint": 25, )"
                                  : "") +
                             R"("InterstitialPoint": 10, )" + c.text + "}";
    const auto r = tl::ParseTL_AppTrackingConfig(text, "goals.json");
    EXPECT_FALSE(r.settings) << c.text;
    EXPECT_NE(r.error.find(std::string("goals.json: ") + c.says), std::string::npos) << r.error;
  }
  // With just the first id present, the error must name the second as missing.
  const auto missing = tl::ParseTL_AppTrackingConfig(R"({"AdGoal1ID": "a"})", "goals.json");
  EXPECT_NE(missing.error.find("field 'AdGoal2ID' is missing"), std::string::npos) << missing.error;
}

}  // namespace
