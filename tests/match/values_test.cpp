// The tuning file the game ships with loads, and broken data is refused with
// the file and the field named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <sys/stat.h>

#include "engine/core/Locator.h"
#include "engine/services/MemoryPrefs.h"
#include "match/Values.h"
#include "match/ValuesLoader.h"
#include "support/ScratchDir.h"

namespace vorple {
namespace {

// The path is built from VORPLE_SOURCE_DIR instead of being written relative to the working
// directory, so the tests find the same file wherever they are started from.
const std::string kShipped = std::string(VORPLE_SOURCE_DIR) + "/assets/scene/values.json";

// Reads the file anew on every call, so each caller gets its own copy to damage without touching
// another case. If the file cannot be opened the text stays empty and the JSON parser throws,
// which fails the calling test instead of handing back an empty document.
nlohmann::json ShippedJson() {
  std::ifstream in(kShipped);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

TEST(ValuesLoader, ShippedFileLoads) {
  const ValuesLoadResult r = LoadValuesFile(kShipped);
  // This must be an ASSERT: the lines after it dereference r.settings, which holds nothing when
  // the load was refused.
  ASSERT_TRUE(r.settings) << r.error;
  EXPECT_FALSE(r.settings->difficultySettings.empty());
  EXPECT_GT(r.settings->rate.afterSession, 0);
  EXPECT_GT(r.settings->laterRate.minGameTime, 0.0f);
}

// Each case makes one edit to otherwise good data, so the refusal can be traced to that edit
// alone. The table leans on the shipped numbers, and a change to the tuning file can therefore
// need a change here.
TEST(ValuesLoader, BrokenDataNamesFileAndField) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; an edit works
    // only on the document it is given.
    void (*edit)(nlohmann::json&);
    // A fragment that the error must contain. Some rows pin the whole phrase with its range,
    // others only the quoted field name, which leaves the rest of the wording free.
    const char* field;
  };
  // Several values sit one step past a limit: 65 against 64, 20001 against 20000, 1001 against
  // 1000. The value 1e-45 is above zero even as a float, so a mere sign check would let it
  // through. The pair rows change one side and rely on the shipped other side: 101 trips the rule
  // only while offerMaxLength is below 101, and 9 only while aiInitialTailLengthMin is above 9.
  // The offer pair is the stricter one, since equal ends are refused there too.
  const Case cases[] = {
      {"missing", [](nlohmann::json& j) { j.erase("areaSize"); }, "'areaSize' is missing"},
      {"ill-typed int", [](nlohmann::json& j) { j["pointPerLength"] = 2.5; }, "'pointPerLength' must be a whole number"},
      {"ill-typed float", [](nlohmann::json& j) { j["warningSize"] = "wide"; }, "'warningSize' must be a number"},
      {"zero divisor", [](nlohmann::json& j) { j["pointPerWidth"] = 0; }, "'pointPerWidth' must lie in [0.001, 1000]"},
      {"zero threshold", [](nlohmann::json& j) { j["reachMidSpeedScore"] = 0; }, "'reachMidSpeedScore'"},
      {"negative speed", [](nlohmann::json& j) { j["characterMaxSpeed"] = -1; }, "'characterMaxSpeed'"},
      {"no difficulty row", [](nlohmann::json& j) { j["difficultySettings"] = nlohmann::json::array(); },
       "'difficultySettings' needs at least one row"},
      {"row field", [](nlohmann::json& j) { j["difficultySettings"][0].erase("KillInterval"); },
       "'difficultySettings[0].KillInterval' is missing"},
      {"rate threshold", [](nlohmann::json& j) { j["laterRate"]["afterSession"] = 0; }, "'laterRate.afterSession'"},
      {"rate not object", [](nlohmann::json& j) { j["rate"] = 3; }, "'rate' must be an object"},
      // Counts and sizes past what a match can hold.
      {"markers", [](nlohmann::json& j) { j["aiHitBoxCount"] = 65; }, "'aiHitBoxCount' must lie in [1, 64]"},
      {"snakes", [](nlohmann::json& j) { j["aiCharacterCount"] = 100000; }, "'aiCharacterCount' must lie in [1, 64]"},
      {"pellets", [](nlohmann::json& j) { j["initialCollectibleCount"] = 20001; },
       "'initialCollectibleCount' must lie in [1, 20000]"},
      {"points", [](nlohmann::json& j) { j["initialCollectibleScore"] = 2147483647; },
       "'initialCollectibleScore' must lie in [0, 1000]"},
      {"tail", [](nlohmann::json& j) { j["aiInitialTailLengthMax"] = 1001; }, "'aiInitialTailLengthMax' must lie in [0, 1000]"},
      {"tiny scale", [](nlohmann::json& j) { j["characterInitialScale"] = 1e-45; }, "'characterInitialScale' must lie in"},
      {"difficulty rows", [](nlohmann::json& j) { j["difficultySettings"] = nlohmann::json::array(); for (int i = 0; i < 65; ++i) j["difficultySettings"].push_back({{"BestScore", i}, {"KillInterval", 0}, {"EvadeInterval", 0}}); },
       "'difficultySettings' holds more than 64 entries"},
      // Pairs whose maximum lies below their minimum.
      {"offer pair", [](nlohmann::json& j) { j["offerMinLength"] = 101; }, "'offerMaxLength' must not be less than 'offerMinLength'"},
      {"tail pair", [](nlohmann::json& j) { j["aiInitialTailLengthMax"] = 9; },
       "'aiInitialTailLengthMax' must not be less than 'aiInitialTailLengthMin'"},
      {"stretch pair", [](nlohmann::json& j) { j["aiAutoStretchTailMin"] = 5; },
       "'aiAutoStretchTailMax' must not be less than 'aiAutoStretchTailMin'"},
      {"empty offer range", [](nlohmann::json& j) { j["offerMaxLength"] = j["offerMinLength"]; },
       "'offerMaxLength' must be greater than offerMinLength"},
      {"no start length", [](nlohmann::json& j) { j["characterLength"] = 0; }, "'characterLength' must be at least 1"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = ShippedJson();
    c.edit(j);
    // The text is parsed straight from memory; "values.json" is only the label that the error has
    // to repeat, not a file that gets opened here.
    const ValuesLoadResult r = ParseValues(j.dump(), "values.json");
    EXPECT_FALSE(r.settings) << c.what;
    EXPECT_NE(r.error.find("values.json"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(ValuesLoader, RefusesWhatIsNotASettingsFile) {
  // Four different ways to fail: text that is cut off, valid JSON whose root is an array, a
  // hundred nested arrays that are balanced and so well-formed, and a path that does not exist.
  // The last must name the path in its error.
  EXPECT_FALSE(ParseValues("{", "v.json").settings);
  EXPECT_FALSE(ParseValues("[1, 2]", "v.json").settings);
  EXPECT_FALSE(ParseValues(std::string(100, '[') + std::string(100, ']'), "v.json").settings);
  EXPECT_NE(LoadValuesFile("/nonexistent/values.json").error.find("/nonexistent/values.json"), std::string::npos);
}

// SplitNames drops the carriage return of a Windows line end and any line holding only blanks, but
// it does not trim names: " Del ta" keeps both its leading and its inner space.
TEST(Values, NickNamesDropBlankLinesAndWindowsLineEnds) {
  const auto names = Values::SplitNames("Alpha\r\n\r\nBeta\n \t\nGamma\r\n  \r\n Del ta\n");
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Gamma", " Del ta"}));
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"Ann\nBo\xC3\xABl\n", ""},
      {"\r\n\n", "n.txt: holds no nickname"},
      {" \t\n  \r\n", "n.txt: holds no nickname"},
      {"Ann\nCaf\xE9\nBo\n", "n.txt: line 2 is not UTF-8 text"},
      {"\x89PNG\r\n\x1a\n", "n.txt: line 1 is not UTF-8 text"},
      {"a\nb\nc\n\xFF", "n.txt: line 4 is not UTF-8 text"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidateNickNames(c.text, "n.txt"), c.error) << c.text;
}

TEST(Values, TheNickNameListIsReadAsADataFile) {
  testing_support::ScratchDir dir;
  // A marker value: the loader may write to its output only when it succeeds, and the check after
  // the four refusals relies on this text still being there.
  std::string text = "unchanged";
  // A pipe would block start-up for good; a folder reads as nothing.
  const std::string fifo = (dir / "fifo.txt").string();
  // Asserted so that the next check meets a real pipe and not a missing file, which would be a
  // different case.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadNickNamesFile(fifo, text), fifo + ": cannot be read");
  EXPECT_EQ(LoadNickNamesFile(dir.Path().string(), text), dir.Path().string() + ": cannot be read");
  const std::string big = (dir / "big.txt").string();
  // One byte over the limit, the smallest size that must be refused. The temporary stream is
  // destroyed at the end of the statement, so the file is flushed and closed before the loader
  // looks at it.
  std::ofstream(big) << std::string(kNickNamesMaxBytes + 1, 'a');
  EXPECT_EQ(LoadNickNamesFile(big, text), big + ": is larger than 262144 bytes");
  const std::string latin1 = (dir / "latin1.txt").string();
  std::ofstream(latin1) << "Ann\nCaf\xE9\n";
  EXPECT_EQ(LoadNickNamesFile(latin1, text), latin1 + ": line 2 is not UTF-8 text");
  EXPECT_EQ(text, "unchanged");
  const std::string good = (dir / "good.txt").string();
  std::ofstream(good) << "Ann\nBo\n";
  EXPECT_EQ(LoadNickNamesFile(good, text), "");
  EXPECT_EQ(text, "Ann\nBo\n");
}

TEST(Values, PlayerNameIsTheProductNameUntilWritten) {
  // Declared before the scoped service so that it is destroyed after it; the registered pointer
  // never outlives the store it points to.
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide(&prefs);
  EXPECT_EQ(Values::PlayerName(), kProductName);
  Values::SetPlayerName("Fern");
  EXPECT_EQ(Values::PlayerName(), "Fern");
  // An empty name that was written is still a written name. The fallback to kProductName must
  // depend on whether a name was stored, not on whether it is empty.
  Values::SetPlayerName("");
  EXPECT_EQ(Values::PlayerName(), "");
}

}  // namespace
}  // namespace vorple
