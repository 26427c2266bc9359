// Sessions and the social button: sessions on launch and after a long
// absence, the button shown and rotated, visits that open the app or fall
// back to the web page, a second tap during a visit, the letters sent, and
// the network skin unlocked once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "match/MatchTestScene.h"
#include "progression/SkinCollection.h"
#include "screens/SkinItem.h"
#include "screens/Utils.h"
#include "support/ScratchDir.h"

namespace vorple {
namespace {

using namespace std::chrono_literals;

class UtilsTest : public ::testing::Test {
 protected:
  UtilsTest() {
    const auto script = dir / "opener.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (dir / "opened.txt").string() << "'\n";
    ::chmod(script.c_str(), 0700);
    engine::ApplicationSettings settings;
    settings.opener = script.string();
    app = std::make_unique<engine::Application>(settings);
    provideApp = std::make_unique<engine::ScopedService<engine::Application>>(app.get());
    utils = t.match.Parts().utils;
    SocialLinks& l = utils->links;
    l.facebookPageURL = "https://social.example/fb-page";
    l.facebookAppURL = "fb://page/1";  // refused on the desktop: the page opens instead
    l.youtubePageURL = "https://social.example/yt-page";
    l.youtubeAppURL = "https://social.example/yt-app";  // opened: counts as leaving
    l.instagramPageURL = "https://social.example/ig-page";
    l.instagramAppURL = "instagram://user?username=x";
    l.twitterPageURL = "https://social.example/tw-page";
    l.twitterAppURL = "twitter:///user?screen_name=x";
  }
  void Start() { t.Step(); }
  void WaitForOpeners() {
    for (int i = 0; i < 500 && app->RunningOpeners() > 0; ++i) {
      app->Poll();
      std::this_thread::sleep_for(2ms);
    }
  }
  // Everything the opener was given, in order, once every opener ended.
  std::vector<std::string> Opened() {
    WaitForOpeners();
    std::vector<std::string> lines;
    std::ifstream in(dir / "opened.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void Visit(engine::ui::Button* button) {
    button->onClick.Invoke();
    t.Step(60);  // the 0.75 s wait and the 0.1 s after it
    WaitForOpeners();  // two openers running at once append in either order
  }
  engine::ui::Button* Shown() const { return utils->CurrentPlatformButton(); }

  testing_support::ScratchDir dir;
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  testing::MatchTestScene t;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<engine::ScopedService<engine::Application>> provideApp;
  Utils* utils = nullptr;
};

TEST_F(UtilsTest, TheFirstLaunchCountsASessionAndShowsFacebook) {
  Start();
  EXPECT_EQ(Utils::SessionCount(), 1);
  EXPECT_EQ(Shown(), utils->facebookButton);
  EXPECT_TRUE(utils->facebookButton->Object().ActiveSelf());
  EXPECT_FALSE(utils->twitterButton->Object().ActiveSelf());
  EXPECT_EQ(Utils::StorePageURL(), "https://play.google.com/store/apps/details?id=io.vorple.game");
}

TEST_F(UtilsTest, OnlyAnAbsenceOfAMinuteOrMoreIsANewSession) {
  Start();
  for (auto [away, sessions] : {std::pair{59s, 1}, std::pair{60s, 2}}) {
    t.scene.BroadcastApplicationPause(true);
    clock.Advance(away);
    t.scene.BroadcastApplicationPause(false);
    EXPECT_EQ(Utils::SessionCount(), sessions) << away.count();
  }
}

TEST_F(UtilsTest, ARefusedDeepLinkFallsBackToTheWebPageAndAnOpenedAppDoesNot) {
  Start();
  Visit(utils->facebookButton);
  Visit(utils->youtubeButton);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://social.example/fb-page", "https://social.example/yt-app"}));
}

TEST_F(UtilsTest, ASecondTapDuringAVisitDoesNothing) {
  Start();
  utils->facebookButton->onClick.Invoke();
  t.Step(10);
  EXPECT_TRUE(utils->Opening(SkinPlatform::Facebook));
  utils->facebookButton->onClick.Invoke();
  t.Step(60);
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(UtilsTest, VisitsSendTheLettersAndTheButtonMovesToTheNextUnvisited) {
  Start();
  struct Step {
    engine::ui::Button* Utils::*button;
    const char* letters;
    engine::ui::Button* Utils::*next;
  } steps[] = {{&Utils::facebookButton, "F", &Utils::youtubeButton},
               {&Utils::youtubeButton, "FY", &Utils::instagramButton},
               {&Utils::instagramButton, "FYI", &Utils::twitterButton},
               // all four visited: the rotation goes on from the stored "Twitter"
               {&Utils::twitterButton, "FTYI", &Utils::facebookButton}};
  for (const Step& s : steps) {
    Visit(utils->*s.button);
    EXPECT_EQ(utils->SocialProperty(), s.letters);
    EXPECT_EQ(Shown(), utils->*s.next) << s.letters;
  }
}

TEST(UtilsRotation, OnceAllAreVisitedTheButtonCyclesFromTheStoredName) {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide(&prefs);
  for (const char* p : {"Facebook", "Twitter", "Youtube", "Instagram"}) prefs.SetInt(std::string(p) + "PageOpened", 1);
  engine::Scene scene;
  auto& utils = scene.CreateObject("Utils").AddComponent<Utils>();
  scene.Step(1.0f / 60);
  const std::pair<const char*, const char*> order[] = {
      {"Facebook", "Youtube"}, {"Youtube", "Instagram"}, {"Instagram", "Twitter"}, {"Twitter", "Facebook"}, {"Odd", "Facebook"}};
  for (auto [from, to] : order) {
    Utils::SetCurrentPlatformButtonName(from);
    utils.NextPlatformButton();
    EXPECT_EQ(Utils::CurrentPlatformButtonName(), to) << from;
  }
  // Before all are visited, the first unvisited in Facebook, YouTube, Instagram, Twitter order.
  prefs.SetInt("YoutubePageOpened", 0);
  Utils::SetCurrentPlatformButtonName("Facebook");
  utils.NextPlatformButton();
  EXPECT_EQ(Utils::CurrentPlatformButtonName(), "Youtube");
}

TEST_F(UtilsTest, AVisitUnlocksTheNetworksSkinOnceWithTheCongratulations) {
  engine::SceneObject& o = t.scene.CreateObject("Tile");
  auto& item = o.AddComponent<SkinItem>();
  item.skinIndex = 2;
  item.GetSkinObject().name = "Skin2";
  utils->facebookSkinItem = &item;
  Start();
  t.ui->OpenMenu();
  Visit(utils->facebookButton);
  EXPECT_TRUE(item.GetSkinObject().Opened());
  EXPECT_EQ(t.ui->CurrentScreenType(), UIScreenType::Congrats);
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 2);

  t.ui->OpenMenu();
  Visit(utils->youtubeButton);  // a network with no tile: recorded, nothing unlocked
  EXPECT_TRUE(Utils::IsPlatformPageOpened(SkinPlatform::Youtube));
  utils->youtubeSkinItem = &item;  // already unlocked
  Utils::SetCurrentPlatformButtonName("Youtube");
  Visit(utils->youtubeButton);
  EXPECT_EQ(t.ui->CurrentScreenType(), UIScreenType::Menu);
}

}  // namespace
}  // namespace vorple
