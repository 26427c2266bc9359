// The local game services: the boards' best ten kept with their dates, the
// files replaced whole with owner-only rights, an unreadable file moved
// aside rather than lost, achievements whose progress never falls, and
// completions that come at the next pump, not sent when nothing was written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "packages/sdk/LocalGameServices.h"
#include "support/ScratchDir.h"

namespace packages::sdk {
namespace {

namespace fs = std::filesystem;

TEST(LocalGameServices, KeepsTheBestTenOfEachBoardWithDates) {
  testing_support::ScratchDir dir;
  engine::ManualClock clock;  // 2026-01-01 00:00:00 UTC
  // The dates on the entries come from this service. It is declared after the clock so that it is
  // withdrawn before the clock is destroyed.
  engine::ScopedService<engine::Clock> provide(&clock);
  LocalGameServices games(dir.Path());
  // Twelve scores go in out of order, so the two lowest, 2 and 1, drop out. The two 40s are
  // separate entries and both stay.
  for (int s : {5, 50, 7, 12, 3, 40, 40, 8, 9, 1, 2, 30}) ASSERT_TRUE(games.KeepScore(s, "kills"));
  // Boards are ranked apart: 99 would lead the kills board if they shared one list.
  ASSERT_TRUE(games.KeepScore(99, "longest"));
  const auto kills = games.Board("kills");
  ASSERT_EQ(kills.size(), 10u);
  std::vector<int64_t> scores;
  for (const auto& e : kills) scores.push_back(e.score);
  EXPECT_EQ(scores, (std::vector<int64_t>{50, 40, 40, 30, 12, 9, 8, 7, 5, 3}));
  EXPECT_EQ(kills.front().date, "01/01/2026 00:00:00");
  EXPECT_EQ(games.Board("longest").size(), 1u);
  EXPECT_TRUE(games.Board("unknown").empty());
  struct stat st {};
  ASSERT_EQ(::stat(games.File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The temporary file used for the whole-file replacement must be gone once the save is done.
  EXPECT_FALSE(fs::exists(games.File().string() + ".tmp"));
}

TEST(LocalGameServices, AnUnreadableFileIsMovedAsideAndAFreshOneStarted) {
  testing_support::ScratchDir dir;
  engine::CaptureSink log;
  // Valid JSON with a text where a number belongs, so parsing alone would accept it. The stream is
  // a temporary that closes at the end of the statement, before the services read the file.
  std::ofstream(dir.Path() / LocalGameServices::kFileName) << R"({"kills": [{"score": "many"}]})";
  LocalGameServices games(dir.Path());
  ASSERT_TRUE(games.KeepScore(4, "kills"));
  EXPECT_EQ(games.Board("kills").size(), 1u);
  // One error across both the write and the later read, since the bad file is no longer in place
  // the second time.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST(LocalGameServices, SignInCompletesAfterItsDelayAndCanBeMadeToFail) {
  testing_support::ScratchDir dir;
  double now = 0;
  LocalGameServices games(dir.Path(), [&] { return now; });
  std::vector<bool> heard;
  games.SignIn([&](bool ok) { heard.push_back(ok); });
  EXPECT_TRUE(heard.empty()) << "never inside the call";
  // Time has not moved, so with the default settings the first pump already completes the sign-in.
  games.Pump();
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(games.Authenticated());

  // Starting signed out gives the last check its meaning: the failed attempt must leave the player
  // signed out.
  games.SignOut();
  games.settings = {.signInSeconds = 2.0, .signInFails = true};
  games.SignIn([&](bool ok) { heard.push_back(ok); });
  now = 1.9;
  games.Pump();
  EXPECT_EQ(heard.size(), 1u);
  // The delay counts from the call at time 0 and its end is inclusive: nothing at 1.9 s,
  // completion at exactly 2.0 s.
  now = 2.0;
  games.Pump();
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(games.Authenticated());
}

TEST(LocalGameServices, AchievementProgressNeverFallsAndStepsAddUp) {
  testing_support::ScratchDir dir;
  engine::CaptureSink log;
  LocalGameServices games(dir.Path());
  std::vector<bool> sent;
  const auto done = [&](bool ok) { sent.push_back(ok); };
  games.ReportProgress("first_kill", 40, done);
  games.ReportProgress("first_kill", 25, done);    // lower: kept at 40
  games.ReportProgress("long_snake", 250, done);   // clamped to 100
  games.IncrementAchievement("pellets", 3, done);
  games.IncrementAchievement("pellets", 4, done);
  games.IncrementAchievement("pellets", -2, done);  // refused: steps are not taken back
  games.ReportProgress("first_kill", std::nan(""), done);
  EXPECT_TRUE(sent.empty());
  games.Pump();
  // Completions arrive in call order. A lower report and a clamped one still count as sent; only
  // the negative step and the NaN are refused, each with one warning.
  EXPECT_EQ(sent, (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

  std::map<std::string, std::pair<double, int64_t>> got;
  // A second instance on the same folder has to read the file, so this checks what was stored and
  // not what the first one remembers. The map sorts by id, so the stored order does not matter.
  for (const auto& a : LocalGameServices(dir.Path()).Achievements()) got[a.id] = {a.progress, a.steps};
  // Steps and progress are separate: 3 + 4 gives pellets 7 steps while its progress stays 0.
  EXPECT_EQ(got, (std::map<std::string, std::pair<double, int64_t>>{
                     {"first_kill", {40, 0}}, {"long_snake", {100, 0}}, {"pellets", {0, 7}}}));
  struct stat st {};
  ASSERT_EQ(::stat(games.AchievementsFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A file of another shape is moved aside like the boards'.
  std::ofstream(games.AchievementsFile()) << R"({"first_kill": {"progress": 140, "steps": 0}})";
  // The JSON is well formed, but 140 lies outside 0 to 100. A stored value out of range rejects
  // the file, whereas a reported one is clamped.
  EXPECT_TRUE(games.Achievements().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(LocalGameServices, AReportThatCannotBeWrittenCompletesAsNotSent) {
  testing_support::ScratchDir dir;
  std::ofstream(dir.Path() / "data") << "a file where the data folder should be";
  engine::CaptureSink log;
  // The path names a regular file, so nothing can be created beneath it, whatever rights the test
  // runs with.
  LocalGameServices games(dir.Path() / "data");
  std::vector<bool> sent;
  games.ReportScore(10, "kills", [&](bool ok) { sent.push_back(ok); });
  games.IncrementAchievement("pellets", 1, [&](bool ok) { sent.push_back(ok); });
  games.Pump();
  EXPECT_EQ(sent, (std::vector<bool>{false, false}));
  // Each failed write logs its own error: one for the score and one for the achievement.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace packages::sdk
