// The rating and store adapters open addresses through the application's
// checked opener: the game's store page, a promoted app's https page, and
// nothing at all for an address the opener must not see.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TransportLayer/Services/Production/StoreAdapters.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "support/ScratchDir.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using namespace std::chrono_literals;

// Runs the rating and store adapters against a real Application whose opener is a small shell
// script that appends its arguments to a text file. The constructor writes the script, builds the
// Application around it and provides it as a service before a test creates an adapter. A test then
// calls the adapters and reads the launched addresses back through Opened(), which has to outwait
// the child processes first.
class StoreAdaptersTest : public ::testing::Test {
 protected:
  StoreAdaptersTest() {
    const auto script = dir.Path() / "opener.sh";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before chmod and before an opener runs it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << (dir.Path() / "opened.txt").string() << "'\n";
    ::chmod(script.c_str(), 0700);
    app = std::make_unique<engine::Application>(
        engine::ApplicationSettings{.identifier = "io.vorple.game", .opener = script.string(), .targetFrameRate = 60});
    provideApp = std::make_unique<engine::ScopedService<engine::Application>>(app.get());
  }
  std::vector<std::string> Opened() {
    // Gives up after 2500 rounds of 2 ms, about five seconds, so a stuck opener fails the
    // comparison instead of hanging the run.
    for (int i = 0; i < 2500 && app->RunningOpeners() > 0; ++i) {
      app->Poll();
      std::this_thread::sleep_for(2ms);
    }
    std::vector<std::string> lines;
    // If no opener ever ran, the file doesn't exist, the loop reads nothing and the result is
    // empty; the refusal test relies on that.
    std::ifstream in(dir.Path() / "opened.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing_support::ScratchDir dir;
  std::unique_ptr<engine::Application> app;
  // Holds a plain pointer to app, so it's declared last and destroyed first.
  std::unique_ptr<engine::ScopedService<engine::Application>> provideApp;
};

TEST_F(StoreAdaptersTest, RatingOpensTheGamesStorePageAndTheStoreOpensAnHttpsPage) {
  tl::Production::RatingSystem rating({});
  rating.Rate();
  rating.OpenRatePage();
  tl::Production::NativeStore store;
  store.OpenStore("https://store.example/apps/other-game");
  std::vector<std::string> opened = Opened();
  std::sort(opened.begin(), opened.end());  // openers running at once append in any order
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=io.vorple.game",
                                              "https://play.google.com/store/apps/details?id=io.vorple.game",
                                              "https://store.example/apps/other-game"}));
}

TEST_F(StoreAdaptersTest, AnAddressTheOpenerMustNotSeeIsRefusedLoggedAndNothingStarts) {
  engine::CaptureSink log;
  tl::Production::NativeStore store;
  // 22 characters plus 3000: the https scheme is one the store accepts, so here it's the length
  // that must cause the refusal.
  const std::string tooLong = "https://store.example/" + std::string(3000, 'a');
  for (const std::string& url : {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
                                 std::string("-x"), tooLong}) {
    store.OpenStore(url);
    EXPECT_EQ(app->RunningOpeners(), 0u) << url;
  }
  EXPECT_TRUE(Opened().empty());
  int refusals = 0;
  // Counts lines at levels other than Info; four addresses must give exactly four.
  for (const auto& line : log.Lines()) refusals += line.level != engine::LogLevel::Info ? 1 : 0;
  EXPECT_EQ(refusals, 4);
}

}  // namespace
