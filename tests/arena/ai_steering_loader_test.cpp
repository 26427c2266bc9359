// The AI steering set-up the game ships with loads, and broken data is
// refused with the file and the field named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "arena/AISteeringLoader.h"

namespace vorple {
namespace {

// Built from the source directory macro, so the path does not depend on where the test binary is
// run from.
const std::string kShipped = std::string(VORPLE_SOURCE_DIR) + "/assets/scene/steering.json";

// Reads the disk afresh on each call, so a caller may edit the result without touching another
// caller's copy. If the file cannot be opened the text is empty and parse throws, which fails the
// test at once.
nlohmann::json ShippedJson() {
  std::ifstream in(kShipped);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

TEST(AISteeringLoader, ShippedFileLoadsWithTheCentreAsFollowTarget) {
  const AISteeringLoadResult r = LoadAISteeringFile(kShipped);
  // Must be an ASSERT: the lines below dereference the settings, which are empty after a failed
  // load.
  ASSERT_TRUE(r.settings) << r.error;
  EXPECT_EQ(r.settings->followTarget, (engine::Vec2{0.0f, 0.0f}));
  EXPECT_GT(r.settings->dangerOuterRadius, 0.0f);
  EXPECT_GT(r.settings->interestOuterRadius, 0.0f);

  // Test scenes use the built-in defaults: they must be what is shipped.
  const AISteeringSettings d;
  const AISteeringSettings& s = *r.settings;
  EXPECT_EQ(s.fourWay, d.fourWay);
  EXPECT_EQ(s.slots, d.slots);
  // Compared exactly, with no tolerance, so a number changed in the JSON must be changed in the
  // built-in defaults too. The first entry spells out std::pair so that the type of the braced
  // ones after it can be deduced.
  for (auto [shipped, builtIn] : {std::pair{s.dangerThreshold, d.dangerThreshold}, {s.dangerOuterRadius, d.dangerOuterRadius},
                                  {s.dangerBodyHalfWidth, d.dangerBodyHalfWidth},
                                  {s.interestOuterRadius, d.interestOuterRadius}, {s.followWeight, d.followWeight},
                                  {s.followAwayDegrees, d.followAwayDegrees}, {s.evadeOuterRadius, d.evadeOuterRadius}})
    EXPECT_EQ(shipped, builtIn);
}

// Each row spoils one thing in the otherwise valid shipped data, so the error can be pinned on
// that edit. For example, 64 slots falls outside [8, 32], and the message must give both the field
// and that range.
TEST(AISteeringLoader, BrokenDataNamesFileAndField) {
  using nlohmann::json;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(json&);
    // Text the error must contain, not the whole message. Rows that give just the field name leave
    // the rest of the wording free.
    const char* field;
  };
  const Case cases[] = {
      {"missing group", [](json& j) { j.erase("aimDanger"); }, "'aimDanger' is missing"},
      {"group not object", [](json& j) { j["aimFollow"] = 1; }, "'aimFollow' must be an object"},
      {"missing field", [](json& j) { j["aimInterest"].erase("outerRadius"); }, "'aimInterest.outerRadius' is missing"},
      {"zero radius", [](json& j) { j["aimDanger"]["outerRadius"] = 0; }, "'aimDanger.outerRadius' must lie in [0.001, 1000]"},
      {"ill-typed weight", [](json& j) { j["EvadeFromPlayer"]["weight"] = "high"; },
       "'EvadeFromPlayer.weight' must be a number"},
      {"unknown mode", [](json& j) { j["Context"]["mode"] = "Diagonal"; }, "'Context.mode'"},
      {"slots out of range", [](json& j) { j["Context"]["slots"] = 64; }, "'Context.slots' must lie in [8, 32]"},
      {"target not a point", [](json& j) { j["aimFollow"]["target"] = json::array({1}); }, "'aimFollow.target'"},
      {"spread past 180", [](json& j) { j["aimFollow"]["awayDegrees"] = 200; }, "'aimFollow.awayDegrees'"},
      {"evades something else", [](json& j) { j["EvadeFromPlayer"]["evaded"] = "centre"; },
       "'EvadeFromPlayer.evaded' must be \"player\""},
  };
  for (const Case& c : cases) {
    // A new copy for every row, or the edits would pile up and an earlier fault could hide the one
    // under test.
    json j = ShippedJson();
    c.edit(j);
    const AISteeringLoadResult r = ParseAISteering(j.dump(), "steering.json");
    EXPECT_FALSE(r.settings) << c.what;
    EXPECT_NE(r.error.find("steering.json"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.what << ": " << r.error;
  }
  EXPECT_FALSE(ParseAISteering("{", "s.json").settings);
  // Fifty nested arrays are well-formed JSON, so this must be refused for its shape or depth,
  // unlike the cut-off text above.
  EXPECT_FALSE(ParseAISteering(std::string(50, '[') + std::string(50, ']'), "s.json").settings);
  EXPECT_NE(LoadAISteeringFile("/nonexistent/steering.json").error.find("/nonexistent/steering.json"),
            std::string::npos);
}

}  // namespace
}  // namespace vorple
