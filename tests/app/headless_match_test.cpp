// The real binary in headless mode: the per-run figures, the state lines of
// --dump-state, the pellet stock after a long seeded run, and refusal of bad
// tuning data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunBinary.h"

namespace {

namespace fs = std::filesystem;

using testing_support::RunResult;
using testing_support::RunVorple;

fs::path TempDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("vorple_") + name + "_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// Ten minutes of play; a sanitizer build runs about twenty times slower, so
// it plays one minute and stays inside the test time-out.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kLongRunFrames = "3600";
#else
constexpr const char* kLongRunFrames = "36000";
#endif

TEST(HeadlessMatch, LongSeededRunKeepsEveryPelletInOnePlace) {
  const std::vector<std::string> args = {"--headless", "--frames", kLongRunFrames, "--seed", "11"};
  const RunResult r = RunVorple(args);
  const std::string out = r.Output();
  ASSERT_EQ(r.code, 0) << out;
  EXPECT_NE(out.find(std::string("frames=") + kLongRunFrames + " seed=11"), std::string::npos) << out;
  EXPECT_NE(out.find("pellet_stock=ok"), std::string::npos) << out;
  EXPECT_NE(out.find("ai_spawns="), std::string::npos);
  EXPECT_NE(out.find("ai_deaths_crash="), std::string::npos);
  EXPECT_NE(out.find("pellets_eaten="), std::string::npos);
  // The same seed plays the same match.
  EXPECT_EQ(RunVorple(args).Output(), out);
}

TEST(HeadlessMatch, DumpStateWritesOneLineEveryNFrames) {
  const fs::path dir = TempDir("dump");
  const fs::path file = dir / "state.jsonl";
  const RunResult r = RunVorple(
      {"--headless", "--frames", "300", "--seed", "2", "--dump-state", file.string(), "--dump-every", "50"});
  ASSERT_EQ(r.code, 0) << r.Output();
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    const nlohmann::json j = nlohmann::json::parse(line);
    EXPECT_EQ(j["frame"].get<int>(), 50 * lines);
    EXPECT_TRUE(j.contains("gameTime"));
    EXPECT_TRUE(j["screen"].is_string());
    ASSERT_TRUE(j["snakes"].is_array());
    ASSERT_FALSE(j["snakes"].empty());
    const auto& player = j["snakes"][0];
    EXPECT_EQ(player["index"], 0);
    for (const char* key : {"name", "alive", "position", "heading", "tailLength", "laidOutLength", "score",
                            "killCount", "rank", "area", "paused"})
      EXPECT_TRUE(player.contains(key)) << key;
    const auto& pellets = j["pellets"];
    EXPECT_GT(pellets["idle"].get<int>() + pellets["inArea"].get<int>() + pellets["outside"].get<int>(), 0);
  }
  EXPECT_EQ(lines, 6);
  fs::remove_all(dir);
}

TEST(HeadlessMatch, AStateDumpThatCannotBeWrittenIsAnError) {
  // /dev/full opens and buffers; the bytes fail when they leave the buffer,
  // which for a short run is only at close.
  for (const char* every : {"1", "50"}) {
    const RunResult r = RunVorple({"--headless", "--frames", "100", "--dump-state", "/dev/full", "--dump-every", every});
    EXPECT_EQ(r.code, 2) << r.Output();
    EXPECT_NE(r.err.find("/dev/full: cannot be written"), std::string::npos) << r.Output();
  }
}

TEST(HeadlessMatch, BadTuningDataStopsWithTheFileAndFieldNamed) {
  const fs::path dir = TempDir("assets");
  fs::create_directories(dir / "scene");
  fs::create_directories(dir / "text");
  std::ifstream src(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/values.json");
  nlohmann::json values = nlohmann::json::parse(src);
  values["pointPerLength"] = 0;
  std::ofstream(dir / "scene" / "values.json") << values.dump();
  std::ofstream(dir / "text" / "nickNames.txt") << "Ann\n";
  for (const char* file :
       {"steering.json", "general_game_config.json", "TransportLayer.json", "TransportLayerSettings.json"})
    fs::copy_file(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/" + file, dir / "scene" / file);
  const testing_support::RunOptions assets{.env = {{"VORPLE_ASSETS", dir.string()}}};
  const RunResult r = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.Output().find("values.json"), std::string::npos) << r.Output();
  EXPECT_NE(r.Output().find("pointPerLength"), std::string::npos) << r.Output();

  std::ofstream(dir / "text" / "nickNames.txt", std::ios::trunc) << "\n\r\n";
  values["pointPerLength"] = 10;
  std::ofstream(dir / "scene" / "values.json", std::ios::trunc) << values.dump();
  const RunResult names = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(names.code, 2);
  EXPECT_NE(names.Output().find("nickNames.txt"), std::string::npos) << names.Output();

  std::ofstream(dir / "text" / "nickNames.txt", std::ios::trunc) << "Ann\n";
  std::ifstream skinsSrc(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/skins.json");
  nlohmann::json skins = nlohmann::json::parse(skinsSrc);
  skins["skins"][12]["limit"] = -1;
  std::ofstream(dir / "scene" / "skins.json") << skins.dump();
  const RunResult catalogue = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(catalogue.code, 2);
  EXPECT_NE(catalogue.Output().find("skins.json: field 'skins[12].limit'"), std::string::npos) << catalogue.Output();
  fs::remove_all(dir);
}

}  // namespace
