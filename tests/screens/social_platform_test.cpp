// Game-services records through the game's door, and the two data files
// that configure the build's addresses and boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/LeaderboardIds.h"
#include "screens/ServiceDoors.h"
#include "screens/SocialLinks.h"
#include "screens/SocialPlatformUtilities.h"

namespace vorple {
namespace {

class SocialPlatformTest : public ::testing::Test {
 protected:
  SocialPlatformTest() {
    ServiceDoors::isAuthenticated = [this] { return signedIn; };
    ServiceDoors::authenticate = [this](std::function<void(bool)> done) {
      ++signIns;
      signedIn = signInWorks;
      done(signInWorks);
    };
    ServiceDoors::showLeaderboards = [this] { ++views; };
    ServiceDoors::reportScore = [this](int64_t score, std::string_view board) {
      reports.push_back(std::string(board) + "=" + std::to_string(score));
    };
  }
  ~SocialPlatformTest() override { ServiceDoors::Reset(); }

  bool signedIn = false, signInWorks = true;
  int signIns = 0, views = 0;
  std::vector<std::string> reports;
};

TEST_F(SocialPlatformTest, ABestWhileSignedOutIsDroppedNotKept) {
  SocialPlatformUtilities::SendLongestVorple(120);
  signedIn = true;
  SocialPlatformUtilities::SendBestKillCount(4);
  SocialPlatformUtilities::SendBestSurviveTime(95);
  EXPECT_EQ(reports, (std::vector<std::string>{"kills=4", "survival_time=95"}));
}

TEST_F(SocialPlatformTest, TheLeaderboardSignsInFirstAndOpensOnlyOnSuccess) {
  signInWorks = false;
  SocialPlatformUtilities::ShowLeaderboard();
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(views, 0);
  signInWorks = true;
  SocialPlatformUtilities::ShowLeaderboard();
  EXPECT_EQ(views, 1);
  SocialPlatformUtilities::ShowLeaderboard();  // signed in now: no second sign-in
  EXPECT_EQ(signIns, 2);
  EXPECT_EQ(views, 2);
}

TEST(SocialDataFiles, BadAddressesAndBoardIdsNameTheFileAndField) {
  const std::string good = R"({"storeDetailsURL": "https://store.example/app?id=",
    "facebookPageURL": "https://f.example/p", "twitterPageURL": "https://t.example/p",
    "youtubePageURL": "https://y.example/p", "instagramPageURL": "https://i.example/p",
    "facebookAppURL": "fb://page/1", "twitterAppURL": "twitter:///user?screen_name=x",
    "youtubeAppURL": "https://y.example/c", "instagramAppURL": "instagram://user?username=x"})";
  const auto links = ParseSocialLinks(good, "social.json", "io.vorple.game");
  ASSERT_TRUE(links.settings) << links.error;
  EXPECT_EQ(links.settings->facebookAppURL, "fb://page/1");  // app links may be deep links

  struct Case {
    std::string from, to, field;
  } cases[] = {
      {"https://y.example/p", "file:///etc/passwd", "youtubePageURL"},
      {"https://store.example/app?id=", "https://store.example/a b?id=", "storeDetailsURL"},
      {R"("instagramAppURL": "instagram://user?username=x")", R"("instagramAppURL": "")", "instagramAppURL"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    text.replace(text.find(c.from), c.from.size(), c.to);
    const auto bad = ParseSocialLinks(text, "social.json", "io.vorple.game");
    EXPECT_FALSE(bad.settings) << c.field;
    EXPECT_NE(bad.error.find("social.json: field '" + c.field + "'"), std::string::npos) << bad.error;
  }

  const auto ids = ParseLeaderboardIds(R"({"leaderboardLongestVorple": "a", "leaderboardSurvivalTime": "b.c",
                                           "leaderboardKills": "bad id"})",
                                       "leaderboards.json");
  EXPECT_FALSE(ids.settings);
  EXPECT_NE(ids.error.find("leaderboards.json: field 'leaderboardKills'"), std::string::npos) << ids.error;
}

}  // namespace
}  // namespace vorple
