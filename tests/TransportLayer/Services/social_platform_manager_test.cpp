// Game services over the desktop's local game services: sign-in and its
// callers, views that wait for a sign-in, reports only while signed in with
// their events, and the root's remembered sign-in at launch and on pause.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "TransportLayer/Development/DevelopmentSet.h"
#include "TransportLayer/Services/Production/SocialPlatformManager.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "packages/sdk/LocalGameServices.h"
#include "support/ScratchDir.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using tl::Production::SocialPlatformManager;

// How many sign-ins the SDK started.
int SignInsStarted(const engine::CaptureSink& log) {
  // Matches the SDK's log text exactly, so rewording that message would make the count 0.
  int n = 0;
  for (const auto& line : log.Lines()) n += line.message == "Game services: signing in" ? 1 : 0;
  return n;
}

// Views opened by the SDK and events raised by the manager go into one trail, so the tests can
// compare their order as well as their content. Each member is built from those above it: games
// uses dir, and manager uses games and is destroyed before it.
class SocialPlatformManagerTest : public ::testing::Test {
 protected:
  SocialPlatformManagerTest() {
    games.OnShowRequested.AddListener([this] { trail.push_back("leaderboards view"); });
    games.OnAchievementsRequested.AddListener([this] { trail.push_back("achievements view"); });
    manager.AuthenticateCallback.AddListener([this](bool ok) { trail.push_back(Said("signed in event", ok)); });
    // The event carries its values back with the result, so a listener can tell which report it
    // concerns.
    manager.ReportScoreCalback.AddListener([this](int64_t score, const std::string& board, bool sent) {
      trail.push_back(fmt::format("score {} {} {}", score, board, sent));
    });
    manager.ReportProgressCallback.AddListener([this](const std::string& id, double progress, bool sent) {
      trail.push_back(fmt::format("progress {} {} {}", id, progress, sent));
    });
    manager.IncrementAchievementCallback.AddListener([this](const std::string& id, int steps, bool sent) {
      trail.push_back(fmt::format("steps {} {} {}", id, steps, sent));
    });
  }
  static std::string Said(const char* what, bool ok) { return fmt::format("{} {}", what, ok); }
  int SignIns() const { return SignInsStarted(log); }

  engine::CaptureSink log;
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  testing_support::ScratchDir dir;
  packages::sdk::LocalGameServices games{dir.Path()};
  SocialPlatformManager manager{games};
  std::vector<std::string> trail;
};

// Asking for a view while signed out starts a sign-in that completes in Pump. On failure the view
// is forgotten: the second, successful sign-in opens the achievements only, not the leaderboards
// asked for earlier.
TEST_F(SocialPlatformManagerTest, AViewAskedForSignedOutOpensOnlyAfterASuccessfulSignIn) {
  games.settings.signInFails = true;
  manager.ShowLeaderboards();
  games.Pump();
  EXPECT_EQ(trail, std::vector<std::string>{"signed in event false"});
  EXPECT_FALSE(manager.IsLoggedin()) << "a failed sign-in leaves the flag alone";
  EXPECT_FALSE(manager.IsAuthenticated());

  trail.clear();
  games.settings.signInFails = false;
  manager.ShowAchievements();
  EXPECT_TRUE(trail.empty());
  games.Pump();
  // The waiting view opens before the event goes out, so a listener of the event runs when the
  // view has already been requested.
  EXPECT_EQ(trail, (std::vector<std::string>{"achievements view", "signed in event true"}));
  EXPECT_TRUE(manager.IsLoggedin());
  // Success is also stored in the prefs, which is what a later Initialize reads to renew the
  // sign-in.
  EXPECT_EQ(prefs.GetInt("SocialPlatformLoggedin", 0), 1);

  trail.clear();
  manager.ShowLeaderboards();  // signed in: at once
  EXPECT_EQ(trail, std::vector<std::string>{"leaderboards view"});
}

// The stored flag must be set before Initialize, which then starts the sign-in. The two
// Authenticate calls arrive before Pump and only add their callbacks, which are called in the
// order they came.
TEST_F(SocialPlatformManagerTest, ASignInUnderWayIsJoinedNotRestartedAndEveryCallerHearsIt) {
  prefs.SetInt("SocialPlatformLoggedin", 1);
  manager.Initialize(false);  // the remembered sign-in
  std::vector<std::string> callers;
  manager.Authenticate([&](bool ok) { callers.push_back(Said("root", ok)); });
  manager.Authenticate([&](bool ok) { callers.push_back(Said("button", ok)); });
  EXPECT_EQ(SignIns(), 1);
  games.Pump();
  EXPECT_EQ(callers, (std::vector<std::string>{"root true", "button true"}));
  EXPECT_EQ(trail, std::vector<std::string>{"signed in event true"}) << "one sign-in, one event";

  // Signed in, Authenticate returns without a word: callers check first.
  manager.Authenticate([&](bool ok) { callers.push_back(Said("late", ok)); });
  // Pumping again shows that the late callback was not merely queued for the next frame.
  games.Pump();
  EXPECT_EQ(callers.size(), 2u);
  EXPECT_EQ(SignIns(), 1);
}

// The same three reports are made twice. Signed out they vanish without an event; signed in each
// brings one event with its values and the result, in the order of the calls.
TEST_F(SocialPlatformManagerTest, ReportsSignedOutAreDroppedAndSignedInCarryTheirValues) {
  manager.ReportScore(120, "longest");
  manager.ReportProgress("first_kill", 50);
  manager.IncrementAchievement("pellets", 3);
  // Gives a queued report the chance to complete, so the empty trail below means dropped and not
  // just pending.
  games.Pump();
  EXPECT_TRUE(trail.empty());
  EXPECT_TRUE(games.Board("longest").empty()) << "dropped, not kept for later";

  // An empty callback is allowed; the outcome still reaches the event.
  manager.Authenticate({});
  games.Pump();
  trail.clear();
  manager.ReportScore(120, "longest");
  manager.ReportProgress("first_kill", 50);
  manager.IncrementAchievement("pellets", 3);
  EXPECT_TRUE(trail.empty()) << "completions come with the next frame";
  games.Pump();
  EXPECT_EQ(trail, (std::vector<std::string>{"score 120 longest true", "progress first_kill 50 true",
                                             "steps pellets 3 true"}));
  // A single entry, so the score reported while signed out was not added after the sign-in.
  ASSERT_EQ(games.Board("longest").size(), 1u);
}

TEST_F(SocialPlatformManagerTest, AScoreThatCouldNotBeWrittenIsReportedAsNotSent) {
  // The sign-in has to come first, since a report made signed out is dropped without an event and
  // would tell nothing about the write.
  manager.Authenticate({});
  games.Pump();
  trail.clear();
  std::filesystem::create_directory(dir.Path() / "leaderboards.json.tmp");  // the temp file cannot be made
  manager.ReportScore(7, "kills");
  games.Pump();
  EXPECT_EQ(trail, std::vector<std::string>{"score 7 kills false"});
}

// The manager is destroyed while its sign-in is still pending in the SDK, which outlives it. The
// completion must then neither reach the caller nor touch the destroyed manager.
TEST_F(SocialPlatformManagerTest, ACompletionAfterTheAdapterIsGoneIsDropped) {
  auto gone = std::make_unique<SocialPlatformManager>(games);
  bool heard = false;
  gone->Authenticate([&](bool) { heard = true; });
  gone.reset();
  games.Pump();
  EXPECT_FALSE(heard);
  // Shows that the sign-in did complete in the SDK, so the silence above is a dropped callback and
  // not a sign-in that never finished.
  EXPECT_TRUE(games.Authenticated());
}

// The root: a remembered sign-in is renewed at launch without asking, with
// one sign-in although both Initialize and the first frame ask; pausing
// stores whether the player is signed in.
TEST(SocialPlatformManagerUnderTheRoot, RenewsARememberedSignInOnceAndStoresItOnPause) {
  engine::CaptureSink log;
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  engine::RemoteSettings remote;
  engine::ScopedService<engine::RemoteSettings> provideRemote{&remote};
  testing_support::ScratchDir dir;
  packages::sdk::LocalGameServices games{dir.Path()};
  prefs.SetInt("SocialPlatformLoggedin", 1);

  // The development set fills in the other services; only the social platform is replaced by the
  // one under test.
  tl::ServiceSet set = tl::Development::MakeDevelopmentSet();
  set.socialPlatformManager = std::make_unique<SocialPlatformManager>(games);
  // Comes before the root component is created, so that the root finds these services when it
  // starts.
  tl::TransportLayer::Install(set);
  {
    // The inner block destroys the scene, and the root with it, before Uninstall takes the
    // services away.
    engine::Scene scene(3);
    scene.CreateObject("root").AddComponent<tl::TransportLayer>();
    scene.Step(1.0f / 60);
    games.Pump();
    EXPECT_EQ(SignInsStarted(log), 1);
    EXPECT_TRUE(tl::TransportLayer::SocialPlatformManager->IsAuthenticated());

    games.SignOut();
    scene.BroadcastApplicationPause(true);
    // The fallback is 1, so reading 0 proves that the pause stored it; a missing key would give 1.
    EXPECT_EQ(prefs.GetInt("SocialPlatformLoggedin", 1), 0);
    scene.BroadcastApplicationPause(false);
  }
  // The installed services and the session count are static and would otherwise carry over into
  // later tests of the same process.
  tl::TransportLayer::Uninstall();
  tl::SessionCounter::Reset();
}

}  // namespace
