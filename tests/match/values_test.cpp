// The tuning file the game ships with loads, and broken data is refused with
// the file and the field named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Locator.h"
#include "engine/services/MemoryPrefs.h"
#include "match/Values.h"
#include "match/ValuesLoader.h"

namespace vorple {
namespace {

const std::string kShipped = std::string(VORPLE_SOURCE_DIR) + "/assets/scene/values.json";

nlohmann::json ShippedJson() {
  std::ifstream in(kShipped);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

TEST(ValuesLoader, ShippedFileLoads) {
  const ValuesLoadResult r = LoadValuesFile(kShipped);
  ASSERT_TRUE(r.settings) << r.error;
  EXPECT_FALSE(r.settings->difficultySettings.empty());
  EXPECT_GT(r.settings->rate.afterSession, 0);
  EXPECT_GT(r.settings->laterRate.minGameTime, 0.0f);
}

TEST(ValuesLoader, BrokenDataNamesFileAndField) {
  struct Case {
    const char* what;
    void (*edit)(nlohmann::json&);
    const char* field;
  };
  const Case cases[] = {
      {"missing", [](nlohmann::json& j) { j.erase("areaSize"); }, "'areaSize' is missing"},
      {"ill-typed int", [](nlohmann::json& j) { j["pointPerLength"] = 2.5; }, "'pointPerLength' must be a whole number"},
      {"ill-typed float", [](nlohmann::json& j) { j["warningSize"] = "wide"; }, "'warningSize' must be a number"},
      {"zero divisor", [](nlohmann::json& j) { j["pointPerWidth"] = 0; }, "'pointPerWidth' must be greater than 0"},
      {"zero threshold", [](nlohmann::json& j) { j["reachMidSpeedScore"] = 0; }, "'reachMidSpeedScore'"},
      {"negative speed", [](nlohmann::json& j) { j["characterMaxSpeed"] = -1; }, "'characterMaxSpeed'"},
      {"no difficulty row", [](nlohmann::json& j) { j["difficultySettings"] = nlohmann::json::array(); },
       "'difficultySettings' needs at least one row"},
      {"row field", [](nlohmann::json& j) { j["difficultySettings"][0].erase("KillInterval"); },
       "'difficultySettings[0].KillInterval' is missing"},
      {"rate threshold", [](nlohmann::json& j) { j["laterRate"]["afterSession"] = 0; }, "'laterRate.afterSession'"},
      {"rate not object", [](nlohmann::json& j) { j["rate"] = 3; }, "'rate' must be an object"},
      {"empty offer range", [](nlohmann::json& j) { j["offerMaxLength"] = j["offerMinLength"]; },
       "'offerMaxLength' must be greater than offerMinLength"},
      {"no start length", [](nlohmann::json& j) { j["characterLength"] = 0; }, "'characterLength' must be at least 1"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = ShippedJson();
    c.edit(j);
    const ValuesLoadResult r = ParseValues(j.dump(), "values.json");
    EXPECT_FALSE(r.settings) << c.what;
    EXPECT_NE(r.error.find("values.json"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(ValuesLoader, RefusesWhatIsNotASettingsFile) {
  EXPECT_FALSE(ParseValues("{", "v.json").settings);
  EXPECT_FALSE(ParseValues("[1, 2]", "v.json").settings);
  EXPECT_FALSE(ParseValues(std::string(100, '[') + std::string(100, ']'), "v.json").settings);
  EXPECT_NE(LoadValuesFile("/nonexistent/values.json").error.find("/nonexistent/values.json"), std::string::npos);
}

TEST(Values, NickNamesDropBlankLinesAndWindowsLineEnds) {
  const auto names = Values::SplitNames("Alpha\r\n\r\nBeta\n\nGamma\r\n");
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_FALSE(ValidateNickNames("\r\n\n", "nickNames.txt").empty());
}

TEST(Values, PlayerNameIsTheProductNameUntilWritten) {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide(&prefs);
  EXPECT_EQ(Values::PlayerName(), kProductName);
  Values::SetPlayerName("Fern");
  EXPECT_EQ(Values::PlayerName(), "Fern");
  Values::SetPlayerName("");
  EXPECT_EQ(Values::PlayerName(), "");
}

}  // namespace
}  // namespace vorple
