// The real binary with its service switches: the set it runs, the test ads'
// settings, and the analytics event log a headless match leaves behind.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/ScratchDir.h"

namespace {

using testing_support::RunVorple;

TEST(ServicesRun, BadSwitchesStopWithUsageAndCode2) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--headless", "--services", "staging"}, "--services"},
      {{"--headless", "--dev-ads", "fill=2"}, "must be from 0 to 1"},
      {{"--headless", "--dev-ads", "speed=3"}, "the names are fill, latency, error and seconds"},
      {{"--headless", "--ad-viewer", "peek"}, "--ad-viewer: expected one of watch, skip, fail, got peek"},
  };
  for (const Case& c : cases) {
    const auto r = RunVorple(c.args);
    EXPECT_EQ(r.code, 2) << r.Output();
    EXPECT_NE(r.Output().find(c.says), std::string::npos) << r.Output();
  }
}

TEST(ServicesRun, AHeadlessMatchLeavesItsDeathsAndResultsWithBucketsInTheEventLog) {
  testing_support::ScratchDir dir;
  const auto events = dir / "events.jsonl";
  const auto r = RunVorple({"--headless", "--bot", "--frames", "12000", "--seed", "7", "--events", events.string()});
  ASSERT_EQ(r.code, 0) << r.Output();
  std::ifstream in(events);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  auto has = [&](const std::string& name, const char* key) {
    for (const auto& j : lines)
      if (j["name"] == name && j.contains(key)) return true;
    return false;
  };
  // Which kills and deaths a bot's run holds depends on its play; a death of
  // one kind or the other it always has.
  EXPECT_TRUE(has("GD_Player_Death_Tail", "platforms") || has("GD_Player_Death_Smash", "platforms"));
  EXPECT_TRUE(has("GD_Player_GameResult_Score", "value"));
  EXPECT_TRUE(has("Time", "bucket"));  // a first match always raises the best time
  EXPECT_TRUE(has("CustomDimension02", "bucket"));
}

TEST(ServicesRun, AnUnwritableEventLogCostsOneErrorLineNotTheMatch) {
  testing_support::ScratchDir dir;
  const auto r = RunVorple({"--headless", "--frames", "30", "--events", (dir / "missing" / "events.jsonl").string()});
  EXPECT_EQ(r.code, 0) << r.Output();
  EXPECT_NE(r.err.find("events.jsonl: cannot be opened"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("frames=30"), std::string::npos);
}

}  // namespace

namespace {

// The Production set runs what it has over the desktop SDKs and names every
// Development twin standing in, once.
TEST(ServicesRun, ProductionRunsWithTheTwinsNamedInOneWarning) {
  const auto r = testing_support::RunVorple({"--headless", "--bot", "--frames", "18000", "--seed", "7", "--services", "production"});
  ASSERT_EQ(r.code, 0) << r.Output();
  const std::string out = r.Output();
  const auto first = out.find("no Production class yet for AnalyticManager");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("no Production class yet", first + 1), std::string::npos) << "one warning";
  EXPECT_NE(r.out.find("frames=18000"), std::string::npos);
}

}  // namespace

namespace {

// The analytics calls of a run, by name, in order, without their wall-clock times.
std::vector<nlohmann::json> Events(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    j.erase("time");
    lines.push_back(std::move(j));
  }
  return lines;
}

bool Has(const std::vector<nlohmann::json>& lines, const std::string& name) {
  for (const auto& j : lines)
    if (j.value("name", "") == name) return true;
  return false;
}

// Headless, the Production set's ads play in the overlay and the --ad-viewer
// answers them; the bot takes the revive offer its first death brings.
TEST(ServicesRun, TheAdViewerAnswersTheReviveAdOfAHeadlessProductionRun) {
  const struct {
    std::vector<std::string> extra;
    const char* shown;  // the revive ad's result event; null: no ad starts
    bool revived;
  } cases[] = {
      {{"--ad-viewer", "watch"}, "AD_REW_SHOW_REWARD_Mopub", true},
      {{"--ad-viewer", "skip"}, "AD_REW_SHOW_CLOSE_Mopub", false},
      {{"--ad-viewer", "fail"}, "AD_REW_SHOW_ERROR_Mopub", false},
      // No ad ever loads: nothing is offered, nothing waits for a result.
      {{"--ad-viewer", "watch", "--dev-ads", "fill=0"}, nullptr, false},
  };
  testing_support::ScratchDir dir;
  int run = 0;
  for (const auto& c : cases) {
    const auto events = dir / fmt::format("events{}.jsonl", run++);
    std::vector<std::string> args = {"--headless", "--bot",     "--frames", "5400", "--seed",
                                     "7",          "--services", "production", "--events", events.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = testing_support::RunVorple(args);
    ASSERT_EQ(r.code, 0) << r.Output();
    EXPECT_NE(r.out.find("frames=5400"), std::string::npos) << r.out;
    const auto lines = Events(events);
    EXPECT_EQ(Has(lines, "UI_Button_RevivePopup_Watch"), c.shown != nullptr) << c.extra[1];
    EXPECT_EQ(Has(lines, "AD_REW_START_Mopub"), c.shown != nullptr) << c.extra[1];
    if (c.shown) {
      EXPECT_TRUE(Has(lines, c.shown)) << c.shown;
    }
    EXPECT_EQ(Has(lines, "AD_Revive"), c.revived) << c.extra[1];
  }
  // The callbacks land at one point of each frame in one order: the same seed, the same calls.
  const auto again = dir / "again.jsonl";
  ASSERT_EQ(testing_support::RunVorple({"--headless", "--bot", "--frames", "5400", "--seed", "7", "--services",
                                        "production", "--events", again.string(), "--ad-viewer", "watch"})
                .code,
            0);
  EXPECT_EQ(Events(again), Events(dir / "events0.jsonl"));
}

}  // namespace
