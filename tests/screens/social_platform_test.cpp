// Game-services records through the service layer's game services (over the
// desktop's local ones), and the two data files that configure the build's
// addresses and boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/LeaderboardIds.h"
#include "TransportLayer/Services/Production/SocialPlatformManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"
#include "packages/sdk/LocalGameServices.h"
#include "support/ScratchDir.h"
#include "screens/SocialLinks.h"
#include "screens/SocialPlatformUtilities.h"

namespace vorple {
namespace {

// Puts a real manager over local game services behind the static that SocialPlatformUtilities is
// tested through. Members are declared in order of need: the prefs before their provider, the
// directory before the services, the services before the manager.
class SocialPlatformTest : public ::testing::Test {
 protected:
  SocialPlatformTest() {
    Quillmoor::TransportLayer::TransportLayer::SocialPlatformManager = &manager;
    // Counts the requests to show a leaderboard, which is how a test sees that a view opened.
    games.OnShowRequested.AddListener([this] { ++views; });
  }
  // The static pointer outlives the test, so it is cleared here, before the manager it points to
  // is destroyed.
  ~SocialPlatformTest() override { Quillmoor::TransportLayer::TransportLayer::Uninstall(); }
  // Sign-ins are counted by their exact log line; a change to that wording would turn the count
  // into 0.
  int SignIns() const {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.message == "Game services: signing in" ? 1 : 0;
    return n;
  }
  std::vector<int64_t> Scores(const std::string& board) {
    std::vector<int64_t> scores;
    for (const auto& e : games.Board(board)) scores.push_back(e.score);
    return scores;
  }

  // Declared first and so destroyed last, which lets it cover the whole life of the members below.
  engine::CaptureSink log;
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  testing_support::ScratchDir dir;
  packages::sdk::LocalGameServices games{dir.Path()};
  Quillmoor::TransportLayer::Production::SocialPlatformManager manager{games};
  int views = 0;
};

// The 120 is sent before the sign-in and must not turn up on its board afterwards, while the 4 and
// the 95, sent once signed in, do.
TEST_F(SocialPlatformTest, ABestWhileSignedOutIsDroppedNotKept) {
  SocialPlatformUtilities::SendLongestVorple(120);
  manager.Authenticate({});
  // The sign-in ends only when the services are pumped, so the later scores must come after this
  // call.
  games.Pump();
  SocialPlatformUtilities::SendBestKillCount(4);
  SocialPlatformUtilities::SendBestSurviveTime(95);
  games.Pump();
  EXPECT_TRUE(Scores(SocialPlatformUtilities::leaderboardLongestVorple).empty());
  EXPECT_EQ(Scores(SocialPlatformUtilities::leaderboardKills), std::vector<int64_t>{4});
  EXPECT_EQ(Scores(SocialPlatformUtilities::leaderboardSurvivalTime), std::vector<int64_t>{95});
}

TEST_F(SocialPlatformTest, TheLeaderboardSignsInFirstAndOpensOnlyOnSuccess) {
  games.settings.signInFails = true;
  SocialPlatformUtilities::ShowLeaderboard();
  games.Pump();
  // The attempt was made and failed, so no view was requested.
  EXPECT_EQ(SignIns(), 1);
  EXPECT_EQ(views, 0);
  games.settings.signInFails = false;
  // A failed sign-in is not remembered as final: the next request tries again.
  SocialPlatformUtilities::ShowLeaderboard();
  EXPECT_EQ(views, 0) << "not before the sign-in ends";
  games.Pump();
  EXPECT_EQ(views, 1);
  SocialPlatformUtilities::ShowLeaderboard();  // signed in now: no second sign-in
  // Still 2, one failed attempt and one that succeeded; the third request adds a view but no
  // sign-in.
  EXPECT_EQ(SignIns(), 2);
  EXPECT_EQ(views, 2);
}

TEST(SocialDataFiles, BadAddressesAndBoardIdsNameTheFileAndField) {
  // Valid in every field, so that each case below breaks exactly one and the error can only come
  // from that one.
  const std::string good = R"({"storeDetailsURL": "https://store.example/app?id=",
    "facebookPageURL": "https://f.example/p", "twitterPageURL": "https://t.example/p",
    "youtubePageURL": "https://y.example/p", "instagramPageURL": "https://i.example/p",
    "facebookAppURL": "fb://page/1", "twitterAppURL": "twitter:///user?screen_name=x",
    "youtubeAppURL": "https://y.example/c", "instagramAppURL": "instagram://user?username=x"})";
  const auto links = ParseSocialLinks(good, "social.json", "io.vorple.game");
  ASSERT_TRUE(links.settings) << links.error;
  EXPECT_EQ(links.settings->facebookAppURL, "fb://page/1");  // app links may be deep links

  // A scheme that is not a web address, a space inside an address, and an empty app link.
  struct Case {
    std::string from, to, field;
  } cases[] = {
      {"https://y.example/p", "file:///etc/passwd", "youtubePageURL"},
      {"https://store.example/app?id=", "https://store.example/a b?id=", "storeDetailsURL"},
      {R"("instagramAppURL": "instagram://user?username=x")", R"("instagramAppURL": "")", "instagramAppURL"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    // The from text must occur in the good file, or replace throws on npos. Only its first match
    // changes.
    text.replace(text.find(c.from), c.from.size(), c.to);
    const auto bad = ParseSocialLinks(text, "social.json", "io.vorple.game");
    EXPECT_FALSE(bad.settings) << c.field;
    // The message has to lead to the spot, for example "social.json: field 'youtubePageURL'".
    EXPECT_NE(bad.error.find("social.json: field '" + c.field + "'"), std::string::npos) << bad.error;
  }

  // The id with a space is the one at fault; the dot in "b.c" is not what the error names.
  const auto ids = ParseLeaderboardIds(R"({"leaderboardLongestVorple": "a", "leaderboardSurvivalTime": "b.c",
                                           "leaderboardKills": "bad id"})",
                                       "leaderboards.json");
  EXPECT_FALSE(ids.settings);
  EXPECT_NE(ids.error.find("leaderboards.json: field 'leaderboardKills'"), std::string::npos) << ids.error;
}

}  // namespace
}  // namespace vorple
