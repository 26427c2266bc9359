// The game's analytics vocabulary through the Production fan-out: bucket
// tables, and which back-end hears which kind of event.
#include <gtest/gtest.h>

#include "TransportLayer/Analytics/Production/AnalyticManager.h"
#include "TransportLayer/TransportLayer.h"
#include "packages/sdk/FakeAnalyticsBackends.h"
#include "screens/AnalyticUtility.h"

namespace vorple {
namespace {

namespace tl = Quillmoor::TransportLayer;
using Calls = std::vector<std::string>;

// Runs the real Production manager over three fake back-ends that record each call as text, so the
// tests can compare exactly what reached each one.
class AnalyticUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    analytics.Initialize();
    parameter.Answer(packages::sdk::DependencyStatus::Available);
    analytics.EnableAnalytics();
    tl::TransportLayer::AnalyticManager = &analytics;
    // Comes last, so calls recorded while setting up don't count in the tests.
    Clear();
  }
  // The pointer is static and outlives the fixture, so it is reset before the manager it points to
  // is destroyed.
  void TearDown() override { tl::TransportLayer::AnalyticManager = nullptr; }
  void Clear() {
    design.calls.clear();
    parameter.calls.clear();
    app.calls.clear();
  }
  // The fakes are declared before the manager that is built from them, so they exist first and are
  // destroyed after it.
  packages::sdk::FakeDesignEventBackend design;
  packages::sdk::FakeParameterEventBackend parameter;
  packages::sdk::FakeAppEventBackend app;
  tl::Production::AnalyticManager analytics{design, parameter, app};
};

TEST_F(AnalyticUtilityTest, RecordsLandInTheirBuckets) {
  // A value falls into the highest bucket whose bound it reaches: 17 and 19 kills give 15, and 99
  // gives 50. From 100 kills or a score of 5000 the bucket is Inf. Zero kills has a bucket of its
  // own, while a score below 20 sends nothing.
  struct Case {
    void (*set)(int);
    int value;
    const char* bucket;  // empty: nothing set
  } cases[] = {
      {&AnalyticUtility::SetKillDimension, 0, "Kills_0"},     {&AnalyticUtility::SetKillDimension, 15, "Kills_15"},
      {&AnalyticUtility::SetKillDimension, 17, "Kills_15"},   {&AnalyticUtility::SetKillDimension, 19, "Kills_15"},
      {&AnalyticUtility::SetKillDimension, 20, "Kills_20"},   {&AnalyticUtility::SetKillDimension, 60, "Kills_50"},
      {&AnalyticUtility::SetKillDimension, 99, "Kills_50"},   {&AnalyticUtility::SetKillDimension, 100, "Kills_Inf"},
      {&AnalyticUtility::SetKillDimension, 250, "Kills_Inf"}, {&AnalyticUtility::SetScoreDimension, 0, ""},
      {&AnalyticUtility::SetScoreDimension, 19, ""},          {&AnalyticUtility::SetScoreDimension, 20, "Score_20"},
      {&AnalyticUtility::SetScoreDimension, 275, "Score_250"}, {&AnalyticUtility::SetScoreDimension, 4999, "Score_2500"},
      {&AnalyticUtility::SetScoreDimension, 5000, "Score_Inf"},
  };
  for (const Case& c : cases) {
    Clear();
    c.set(c.value);
    // Tests the first character, so an empty bucket name takes the branch that expects silence.
    if (*c.bucket) {
      EXPECT_EQ(design.calls, Calls{std::string("dimension2 ") + c.bucket}) << c.value;
      ASSERT_EQ(parameter.calls.size(), 1u) << c.value;
      EXPECT_NE(parameter.calls[0].find(std::string("=") + c.bucket), std::string::npos) << parameter.calls[0];
    } else {
      EXPECT_TRUE(design.calls.empty() && parameter.calls.empty()) << c.value;
    }
  }
  struct TimeCase {
    float seconds;
    const char* bucket;
  } times[] = {{4, ""}, {47, "Time_45"}, {1000, "Time_Inf"}};
  // Times follow the same rule: 47 seconds falls to 45, and 4 is below the first bucket and sends
  // nothing.
  for (const TimeCase& c : times) {
    Clear();
    AnalyticUtility::SetTimeDimension(c.seconds);
    EXPECT_EQ(design.calls, *c.bucket ? Calls{std::string("dimension2 ") + c.bucket} : Calls{}) << c.seconds;
  }
}

TEST_F(AnalyticUtilityTest, FlatEventsReachOnlyDesignEventsAndStructuredOnesNever) {
  AnalyticUtility::SendEvent("GD_Player_Kill_Tail");
  AnalyticUtility::LogGD_PlayerEvent("Kill", "Tail");
  AnalyticUtility::LogUI_ButtonEvent("RevivePopup", "Watch", 2);
  EXPECT_EQ(design.calls, (Calls{"design GD_Player_Kill_Tail"}));
  EXPECT_EQ(parameter.calls, (Calls{"log GD_Player StatusType=\"Kill\" Result=\"Tail\"",
                                    "log UI_Button ScreenType=\"RevivePopup\" ButtonName=\"Watch\" PopupCount=\"2\""}));
  // One call for each of the two structured events; the flat event adds none here.
  EXPECT_EQ(app.calls.size(), 2u);
}

// Passes if no call crashes while there is no manager. It uses no fixture, so it clears the static
// pointer itself.
TEST(AnalyticUtilityWithoutServices, CallsAreDroppedQuietly) {
  tl::TransportLayer::AnalyticManager = nullptr;
  AnalyticUtility::SendEvent("x");
  AnalyticUtility::SetKillDimension(3);
  AnalyticUtility::LogUI_PopupEvent("Revive", "");
  SUCCEED();
}

}  // namespace
}  // namespace vorple
