/*
 * Answers the game's sharing, sign-in, leaderboard and score requests with two local services that
 * this object owns. The constructor publishes both and points the service doors at them through
 * lambdas capturing this, so the destructor resets the doors first.
 */
#include "app/DesktopStandIns.h"

#include "engine/core/Locator.h"
#include "screens/ServiceDoors.h"

namespace vorple::app {

DesktopStandIns::DesktopStandIns(const std::filesystem::path& dataFolder) : share_(dataFolder), games_(dataFolder) {
  engine::Locator<packages::sdk::ShareFolder>::Provide(&share_);
  engine::Locator<packages::sdk::LocalGameServices>::Provide(&games_);
  ServiceDoors::shareOnInstagram = [this](std::string_view chooseText, std::string_view message, const Picture& picture) {
    share_.Share(chooseText, message, "com.instagram.android", picture.get());
  };
  ServiceDoors::isAuthenticated = [this] { return games_.SignedIn(); };
  // Completes inside the call: done runs before authenticate returns, and an empty done is
  // skipped.
  ServiceDoors::authenticate = [this](std::function<void(bool)> done) {
    games_.SignIn();
    if (done) done(true);
  };
  ServiceDoors::showLeaderboards = [this] { games_.ShowLeaderboards(); };
  ServiceDoors::reportScore = [this](int64_t score, std::string_view board) { games_.ReportScore(score, board); };
}

DesktopStandIns::~DesktopStandIns() {
  ServiceDoors::Reset();
  engine::Locator<packages::sdk::LocalGameServices>::Reset();
  engine::Locator<packages::sdk::ShareFolder>::Reset();
}

}  // namespace vorple::app
