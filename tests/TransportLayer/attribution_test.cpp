// Attribution over the desktop SDK: each event one "attribution" line of the
// event log with its parameters in order, never the app token; one start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TransportLayer/Attribution/Production/AppTrackingManager.h"
#include "engine/core/Log.h"
#include "packages/sdk/DesktopAttributionSdk.h"
#include "packages/sdk/EventLog.h"
#include "support/ScratchDir.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

// Sends one attribution event through the Production tracking manager and the desktop SDK into a
// real event log file, then reads the file back. The second Initialize uses different tokens and
// must be ignored, so the rewarded id stays "rewTok". The app token may appear neither in the file
// nor in a captured log line.
TEST(Attribution, EventsBecomeEventLogLinesWithoutTheAppToken) {
  testing_support::ScratchDir dir;
  packages::sdk::EventLog log;
  ASSERT_TRUE(log.Open(dir / "events.jsonl"));
  packages::sdk::DesktopAttributionSdk sdk(&log);
  tl::Production::AppTrackingManager tracking(sdk);
  engine::CaptureSink logs;
  tracking.Initialize({"s3cr3t-app-token", "intTok", "rewTok"});
  tracking.Initialize({"other", "x", "y"});
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "AppTrackingManager already initialized"));
  EXPECT_EQ(tracking.GetRewardedEventId(), "rewTok");
  tl::AppTrackingEvent start(tracking.GetRewardedEventId());
  start.addCallbackParameter("mediation", "mopub");
  start.addCallbackParameter("network", "na");
  start.addCallbackParameter("lineItem", "na");
  tracking.TrackEvent(start);
  std::ifstream in(dir / "events.jsonl");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
  // Parses the first line only. ordered_json keeps the keys as written, whereas plain json would
  // sort "lineItem" to the front and hide a wrong parameter order.
  const auto j = nlohmann::ordered_json::parse(text.substr(0, text.find('\n')));
  EXPECT_EQ(j["op"], "attribution");
  EXPECT_EQ(j["name"], "rewTok");
  EXPECT_EQ(j["parameters"].dump(), R"({"mediation":"mopub","network":"na","lineItem":"na"})");
  for (const auto& line : logs.Lines()) EXPECT_EQ(line.message.find("s3cr3t"), std::string::npos);
}

}  // namespace
