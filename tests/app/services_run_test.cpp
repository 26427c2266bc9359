// The real binary with its service switches: the set it runs, the test ads'
// settings, and the analytics event log a headless match leaves behind.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <cstdlib>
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
  const auto first = out.find("Development twins run for CrossPromotionManager");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("Development twins run", first + 1), std::string::npos) << "one warning";
  EXPECT_NE(r.out.find("frames=18000"), std::string::npos);

  // With a server to ask, the cross-promotion client runs and is not named.
  const auto served = testing_support::RunVorple(
      {"--headless", "--frames", "60", "--services", "production", "--crosspromo-url", "http://127.0.0.1:9"});
  ASSERT_EQ(served.code, 0) << served.Output();
  const std::string servedOut = served.Output();
  EXPECT_NE(servedOut.find("Development twins run for SocialPlatformManager"), std::string::npos) << servedOut;
  EXPECT_EQ(servedOut.find("CrossPromotionManager"), std::string::npos) << servedOut;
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

// A figure of the headless summary ("name=N"); -1 when it is missing.
int Figure(const std::string& out, const std::string& name) {
  const auto at = out.find(" " + name + "=") != std::string::npos ? out.find(" " + name + "=") + 1 : out.find(name + "=");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + name.size() + 1);
}

int AdStarts(const std::vector<nlohmann::json>& lines, const char* mediation) {
  int n = 0;
  for (const auto& j : lines) n += j.value("op", "") == "attribution" && j["parameters"].value("mediation", "") == mediation;
  return n;
}

// Headless, the Production set's ads play in the overlay and the --ad-viewer
// answers them; the bot takes the revive offer its first death brings (seed
// 5 dies in its first half-minute, so the ad ends inside the minute). (The
// analytics stay off without a consent answer; the attribution of each ad
// start and the summary's ad results show what played.)
TEST(ServicesRun, TheAdViewerAnswersTheReviveAdOfAHeadlessProductionRun) {
  const struct {
    std::vector<std::string> extra;
    const char* result;  // the summary figure the revive ad's result counts in; null: no ad starts
    bool revived;
  } cases[] = {
      {{"--ad-viewer", "watch"}, "rewarded_REWARD", true},
      {{"--ad-viewer", "skip"}, "rewarded_CLOSE", false},
      {{"--ad-viewer", "fail"}, "rewarded_ERROR", false},
      // No ad ever loads: nothing is offered, nothing waits for a result.
      {{"--ad-viewer", "watch", "--dev-ads", "fill=0"}, nullptr, false},
  };
  testing_support::ScratchDir dir;
  int run = 0;
  std::string firstOut;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra[1] + (c.extra.size() > 2 ? " " + c.extra[3] : ""));
    const auto events = dir / fmt::format("events{}.jsonl", run++);
    std::vector<std::string> args = {"--headless", "--bot",     "--frames", "3600", "--seed",
                                     "5",          "--services", "production", "--events", events.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = testing_support::RunVorple(args);
    ASSERT_EQ(r.code, 0) << r.Output();
    if (firstOut.empty()) firstOut = r.out;
    EXPECT_NE(r.out.find("frames=3600"), std::string::npos) << r.out;
    const int starts = AdStarts(Events(events), "mopub");
    if (c.result) {
      EXPECT_GE(starts, 1);
      EXPECT_GE(Figure(r.out, c.result), 1) << r.out;
    } else {
      EXPECT_EQ(starts, 0);
    }
    int results = 0;
    for (const char* f : {"rewarded_REWARD", "rewarded_CLOSE", "rewarded_ERROR", "interstitial_CLOSE", "interstitial_ERROR"})
      results += Figure(r.out, f);
    EXPECT_EQ(results, c.result ? Figure(r.out, c.result) : 0) << "only the viewer's answer: " << r.out;
    EXPECT_EQ(Figure(r.out, "revives") >= 1, c.revived) << r.out;
  }
  // The callbacks land at one point of each frame in one order: the same seed, the same run.
  const auto again = dir / "again.jsonl";
  const auto r = testing_support::RunVorple({"--headless", "--bot", "--frames", "3600", "--seed", "5", "--services",
                                             "production", "--events", again.string(), "--ad-viewer", "watch"});
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(Events(again), Events(dir / "events0.jsonl"));
  EXPECT_EQ(r.out, firstOut);
}

}  // namespace
