// The desktop's analytics event log: one JSON line per call, private to the
// player, and a failure that costs one error line, not the game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "packages/sdk/EventLog.h"
#include "support/ScratchDir.h"

namespace {

using packages::sdk::EventLog;

TEST(EventLog, OneOrderedLinePerCallInAPrivateFile) {
  testing_support::ScratchDir dir;
  const auto path = dir / "events.jsonl";
  // The log asks for the frame through the lambda at each write, so raising the number between the
  // two calls gives 41 and then 42.
  int64_t frame = 41;
  EventLog log([&] { return frame; });
  ASSERT_TRUE(log.Open(path));
  const std::array<std::string_view, 2> platforms{"Firebase", "Facebook"};
  const packages::sdk::AnalyticsParameter ps[] = {{"StatusType", std::string_view("Kill")}, {"Count", 3}};
  log.Write({.op = "SendEvent", .name = "GD_Player", .value = 2.0, .parameters = ps, .platforms = platforms});
  ++frame;
  log.Write({.op = "SetCustomDimension", .name = "Kills", .target = "Kills", .bucket = "Kills_2"});
  // The log is still open here, so this also checks that a line is in the file by the time Write
  // returns.
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // The ordered type is needed for the order checks: plain json sorts its keys, which would put
  // Count before StatusType and hide where "time" stands. The second line is only read by key, so
  // plain json will do.
  const auto a = nlohmann::ordered_json::parse(first);
  EXPECT_EQ(a["frame"], 41);
  EXPECT_EQ(a["parameters"].dump(), R"({"StatusType":"Kill","Count":3})") << "parameters keep their order";
  EXPECT_EQ(a["platforms"].dump(), R"(["Firebase","Facebook"])");
  EXPECT_EQ(a.begin().key(), "time");
  const auto b = nlohmann::json::parse(second);
  EXPECT_EQ(b["bucket"], "Kills_2");
  EXPECT_EQ(b["frame"], 42);
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(EventLog, AnUnwritableLogSaysSoOnceAndGoesQuiet) {
  testing_support::ScratchDir dir;
  engine::CaptureSink lines;
  EventLog log;
  // The scratch folder exists but the folder below it does not, and Open does not create it. This
  // failure and the two writes after it share a single error line.
  EXPECT_FALSE(log.Open(dir / "no-such-folder" / "events.jsonl"));
  log.Write({.op = "SendEvent", .name = "x"});
  log.Write({.op = "SendEvent", .name = "y"});
  EXPECT_EQ(lines.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.LinesWritten(), 0);
}

}  // namespace
