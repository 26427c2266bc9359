// The Production analytics fan-out over scripted back-ends.
#include <gtest/gtest.h>

#include <array>

#include "TransportLayer/Analytics/Production/AnalyticManager.h"
#include "engine/core/Log.h"
#include "packages/sdk/FakeAnalyticsBackends.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using packages::sdk::AnalyticsParameter;
using packages::sdk::DependencyStatus;
using tl::AnalyticPlatform;
using Calls = std::vector<std::string>;

// Feeds events, dimensions and user properties to the Production analytics manager and compares
// the exact calls that arrive at three fake back-ends. Most tests go through Start(), which
// initialises the manager, answers the dependency check and enables sending, in that order, then
// empties the call lists. Tests of start-up and of unready back-ends make those steps themselves.
// Calls are compared as whole lists, so an extra or misplaced call fails a test as surely as a
// missing one.
class AnalyticManagerTest : public ::testing::Test {
 protected:
  void Start() {
    analytics.Initialize();
    parameter.Answer(DependencyStatus::Available);
    analytics.EnableAnalytics();
    // Clears what start-up itself recorded, so tests see just the calls they cause.
    design.calls.clear();
    parameter.calls.clear();
    app.calls.clear();
  }
  packages::sdk::FakeDesignEventBackend design;
  packages::sdk::FakeParameterEventBackend parameter;
  packages::sdk::FakeAppEventBackend app;
  // Built from the three back-ends above, so it must stay declared after them.
  tl::Production::AnalyticManager analytics{design, parameter, app};
  // The last entry is an ordinary lower bound too: "Kills_Inf" starts at 100 and takes everything
  // from there up.
  static constexpr std::array<tl::BucketEntry, 4> kKills{{{"Kills_20", 20}, {"Kills_25", 25}, {"Kills_50", 50},
                                                          {"Kills_Inf", 100}}};
};

TEST_F(AnalyticManagerTest, StartsEveryBackEndInOrder) {
  // Puts the app event back-end in its not yet initialised state, so "init" is expected ahead of
  // "activate".
  app.initialized = false;
  analytics.Initialize();
  EXPECT_EQ(design.calls, (Calls{"host", "init"}));
  EXPECT_EQ(app.calls, (Calls{"init", "activate"}));
  EXPECT_EQ(parameter.calls, (Calls{"check"}));
  // True although the dependency check hasn't been answered: the manager's own state doesn't wait
  // for it.
  EXPECT_TRUE(analytics.IsInitialized());
}

TEST_F(AnalyticManagerTest, FlatEventsGoWhereTheirListSaysAndStructuredOnesNeverReachDesignEvents) {
  Start();
  app.initialized = true;
  const std::array<AnalyticPlatform, 1> designOnly{AnalyticPlatform::GameAnalytics};
  // Facebook is listed twice on purpose: the list is followed literally, so "B" arrives there
  // twice and isn't merged.
  const std::array<AnalyticPlatform, 3> twice{AnalyticPlatform::Facebook, AnalyticPlatform::GameAnalytics,
                                              AnalyticPlatform::Facebook};
  analytics.SendEvent("A", designOnly);
  analytics.SendEvent("B", twice);
  // With a value and no platform list the event goes to the design back-end alone; "C" is missing
  // from the other two lists.
  analytics.SendEvent("C", 2.5f);
  const AnalyticsParameter ps[] = {{"StatusType", std::string_view("Kill")}, {"Result", std::string_view("Tail")}};
  analytics.SendEvent("GD_Player", ps);
  // The value travels differently: the app event back-end gets it as a sum ahead of the
  // parameters, the parameter back-end as a "Value" parameter after them.
  analytics.SendEvent("GD_Player", ps, 3.0f);
  EXPECT_EQ(design.calls, (Calls{"design A", "design B", "design C 2.5"}));
  EXPECT_EQ(app.calls, (Calls{"app B", "app B", "app GD_Player StatusType=Kill Result=Tail",
                              "app GD_Player sum=3 StatusType=Kill Result=Tail"}));
  EXPECT_EQ(parameter.calls, (Calls{"log GD_Player StatusType=\"Kill\" Result=\"Tail\"",
                                    "log GD_Player StatusType=\"Kill\" Result=\"Tail\" Value=3f"}));
}

TEST_F(AnalyticManagerTest, WhileDisabledEveryCallIsDroppedAndNothingIsQueued) {
  const std::array<AnalyticPlatform, 1> all{AnalyticPlatform::GameAnalytics};
  analytics.SendEvent("before init", all);
  Start();
  analytics.DisableAnalytics();
  analytics.SendEvent("while off", all);
  analytics.SetCustomDimension01(30, kKills);
  analytics.SetUserProperty("Rate", "Yes");
  // The design list must hold just "design after", so enabling again may not repeat "host" or
  // "init".
  analytics.EnableAnalytics();  // a later grant: no second initialisation
  analytics.SendEvent("after", all);
  EXPECT_EQ(design.calls, (Calls{"design after"}));
  EXPECT_TRUE(parameter.calls.empty());
}

TEST_F(AnalyticManagerTest, BucketsTakeTheGreatestThresholdNotAboveTheValue) {
  Start();
  struct Case {
    float value;
    const char* bucket;  // empty: nothing set
  } cases[] = {{49, "Kills_25"}, {100, "Kills_Inf"}, {101, "Kills_Inf"}, {20, "Kills_20"}, {19, ""}, {-1, ""}};
  for (const Case& c : cases) {
    design.calls.clear();
    parameter.calls.clear();
    // The numbered dimension goes to the design back-end and the named one to the parameter
    // back-end, but both must choose the same bucket.
    analytics.SetCustomDimension01(c.value, kKills);
    analytics.SetCustomDimension("Kills", c.value, kKills);
    if (*c.bucket) {
      EXPECT_EQ(design.calls, (Calls{std::string("dimension1 ") + c.bucket})) << c.value;
      EXPECT_EQ(parameter.calls, (Calls{std::string("property Kills=") + c.bucket})) << c.value;
    } else {
      EXPECT_TRUE(design.calls.empty() && parameter.calls.empty()) << c.value;
    }
  }
  // A plain list follows the same rule and sends the threshold itself as text: 19 gives "10", 25
  // gives the last entry "20", and 4 gives nothing.
  const std::array<int, 3> list{5, 10, 20};
  struct ListCase {
    int value;
    const char* text;
  } listCases[] = {{4, ""}, {5, "5"}, {19, "10"}, {20, "20"}, {25, "20"}};
  for (const ListCase& c : listCases) {
    parameter.calls.clear();
    analytics.SetUserProperty("Level", c.value, list);
    EXPECT_EQ(parameter.calls, *c.text ? Calls{std::string("property Level=") + c.text} : Calls{}) << c.value;
  }
}

TEST_F(AnalyticManagerTest, UnsupportedParameterTypesAreReported) {
  Start();
  app.initialized = true;
  // The bool is the unsupported type; the string beside it shows what happens to the rest of the
  // event.
  const AnalyticsParameter ps[] = {{"Name", std::string_view("x")}, {"Flag", true}};
  engine::CaptureSink log;
  analytics.SendEvent("Plain", ps);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "FirebaseAnalyticsHandler - SendEvent with Value - Parameter type must be string, float, "
                           "double, int, long"));
  analytics.SendEvent("Valued", ps, 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter type must be string or float."));
  // The list has no "Plain" entry: without a value the whole event is dropped, while with one only
  // "Flag" is lost.
  EXPECT_EQ(parameter.calls, (Calls{"log Valued Name=\"x\" Value=1f"})) << "the event with value goes without it";
}

TEST_F(AnalyticManagerTest, BackEndsThatAreNotReadyDropOrWarn) {
  // Skips Start() because that would answer the dependency check, which has to stay pending here.
  analytics.Initialize();
  analytics.EnableAnalytics();
  app.initialized = false;
  const std::array<AnalyticPlatform, 2> both{AnalyticPlatform::Firebase, AnalyticPlatform::Facebook};
  engine::CaptureSink log;
  analytics.SendEvent("early", both);
  EXPECT_EQ(parameter.calls, (Calls{"check"})) << "dropped until the dependency check says available";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Facebook Analytics not initialized"));
  parameter.Answer(DependencyStatus::UnavailableMissing);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Analytics - Could not resolve all Firebase dependencies: UnavailableMissing"));
  // The check has now been answered, but with a failure, so this event is dropped like the early
  // one.
  analytics.SendEvent("late", both);
  EXPECT_EQ(parameter.calls, (Calls{"check"})) << "a failed check leaves it off";
}

TEST_F(AnalyticManagerTest, ResumingActivatesTheAppEventBackEndAgain) {
  Start();
  app.initialized = true;
  analytics.OnApplicationPause(true);
  // Going into the background makes no call; only the return from it activates the back-end.
  EXPECT_TRUE(app.calls.empty());
  analytics.OnApplicationPause(false);
  EXPECT_EQ(app.calls, (Calls{"activate"}));
}

}  // namespace
