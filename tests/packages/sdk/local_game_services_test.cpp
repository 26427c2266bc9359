// The local game services' boards: the best ten kept with their dates, the
// file replaced whole with owner-only rights, and an unreadable file moved
// aside rather than lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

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
  engine::ScopedService<engine::Clock> provide(&clock);
  LocalGameServices games(dir.Path());
  for (int s : {5, 50, 7, 12, 3, 40, 40, 8, 9, 1, 2, 30}) ASSERT_TRUE(games.ReportScore(s, "kills"));
  ASSERT_TRUE(games.ReportScore(99, "longest"));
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
  EXPECT_FALSE(fs::exists(games.File().string() + ".tmp"));
}

TEST(LocalGameServices, AnUnreadableFileIsMovedAsideAndAFreshOneStarted) {
  testing_support::ScratchDir dir;
  engine::CaptureSink log;
  std::ofstream(dir.Path() / LocalGameServices::kFileName) << R"({"kills": [{"score": "many"}]})";
  LocalGameServices games(dir.Path());
  ASSERT_TRUE(games.ReportScore(4, "kills"));
  EXPECT_EQ(games.Board("kills").size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace packages::sdk
