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

// Runs the game binary as a child process through RunVorple and judges it from outside: by exit
// code, by the text it prints and by the files it writes. Two tests need files of their own and
// take a folder from TempDir, whose name ends in the process id so that test processes running
// side by side do not share one. Each of the two removes its folder on its last line, so a failed
// ASSERT before that leaves the folder behind. Figure turns one entry of the printed summary into
// a number for range checks.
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
// At 60 frames a second 36000 frames are 600 seconds. The count is text because it is both passed
// as an argument and looked for in the summary.
constexpr const char* kLongRunFrames = "36000";
#endif

TEST(HeadlessMatch, LongSeededRunKeepsEveryPelletInOnePlace) {
  const std::vector<std::string> args = {"--headless", "--frames", kLongRunFrames, "--seed", "11"};
  const RunResult r = RunVorple(args);
  const std::string out = r.Output();
  ASSERT_EQ(r.code, 0) << out;
  // The summary has to repeat the frame count and the seed it was given, here "frames=36000
  // seed=11" in a plain build.
  EXPECT_NE(out.find(std::string("frames=") + kLongRunFrames + " seed=11"), std::string::npos) << out;
  EXPECT_NE(out.find("pellet_stock=ok"), std::string::npos) << out;
  // These three figures only have to be present; their values are not judged here.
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
    // Stops the test on an empty list, because entry 0 is read next.
    ASSERT_FALSE(j["snakes"].empty());
    const auto& player = j["snakes"][0];
    // The player comes first in the list, under index 0.
    EXPECT_EQ(player["index"], 0);
    for (const char* key : {"name", "alive", "position", "heading", "tailLength", "laidOutLength", "score",
                            "killCount", "rank", "area", "paused"})
      EXPECT_TRUE(player.contains(key)) << key;
    const auto& pellets = j["pellets"];
    // Asks only that some pellets were counted; whether the sum stays the same from line to line
    // is not checked here.
    EXPECT_GT(pellets["idle"].get<int>() + pellets["inArea"].get<int>() + pellets["outside"].get<int>(), 0);
  }
  // 300 frames with a line every 50 make 6 lines.
  EXPECT_EQ(lines, 6);
  fs::remove_all(dir);
}

TEST(HeadlessMatch, AStateDumpThatCannotBeWrittenIsAnError) {
  // /dev/full opens and buffers; the bytes fail when they leave the buffer,
  // which for a short run is only at close.
  for (const char* every : {"1", "50"}) {
    // Over 100 frames the two settings ask for 100 lines and for 2, so the failure has to be
    // reported for a long dump as well as for a very short one.
    const RunResult r = RunVorple({"--headless", "--frames", "100", "--dump-state", "/dev/full", "--dump-every", every});
    EXPECT_EQ(r.code, 2) << r.Output();
    // Searches the error stream alone, so the message does not count if it is printed to standard
    // output.
    EXPECT_NE(r.err.find("/dev/full: cannot be written"), std::string::npos) << r.Output();
  }
}

// One asset folder serves all the runs. Each step breaks one file, expects exit code 2 with that
// file named, then puts a good copy back before the next file is broken; without the repair a
// later run could stop at the earlier fault. The first two runs have no skins.json in the folder,
// so they also rely on the bad value and the bad name list being reported regardless of that.
TEST(HeadlessMatch, BadTuningDataStopsWithTheFileAndFieldNamed) {
  const fs::path dir = TempDir("assets");
  fs::create_directories(dir / "scene");
  fs::create_directories(dir / "text");
  std::ifstream src(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/values.json");
  nlohmann::json values = nlohmann::json::parse(src);
  // The edit is made on a parsed copy and written to the temporary folder; the shipped file is
  // only read.
  values["pointPerLength"] = 0;
  std::ofstream(dir / "scene" / "values.json") << values.dump();
  std::ofstream(dir / "text" / "nickNames.txt") << "Ann\n";
  for (const char* file :
       {"steering.json", "general_game_config.json", "TransportLayer.json", "TransportLayerSettings.json",
        "social.json", "leaderboards.json", "TL_AppTrackingConfig.json", "desktop_ads.json"})
    fs::copy_file(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/" + file, dir / "scene" / file);
  // Every run below gets the folder through this variable, so rewriting a file in it is enough to
  // change what the next run loads.
  const testing_support::RunOptions assets{.env = {{"VORPLE_ASSETS", dir.string()}}};
  const RunResult r = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.Output().find("values.json"), std::string::npos) << r.Output();
  EXPECT_NE(r.Output().find("pointPerLength"), std::string::npos) << r.Output();

  // One empty line and one holding just a carriage return: neither counts as a name, so the list
  // is empty although the file is not.
  std::ofstream(dir / "text" / "nickNames.txt", std::ios::trunc) << "\n\r\n";
  values["pointPerLength"] = 10;
  std::ofstream(dir / "scene" / "values.json", std::ios::trunc) << values.dump();
  const RunResult names = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(names.code, 2);
  EXPECT_NE(names.Output().find("nickNames.txt"), std::string::npos) << names.Output();

  std::ofstream(dir / "text" / "nickNames.txt", std::ios::trunc) << "Ann\n";
  std::ifstream skinsSrc(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/skins.json");
  nlohmann::json skins = nlohmann::json::parse(skinsSrc);
  // Entry 12 rather than 0 shows that the message gives the real position in the table, counted
  // from zero.
  skins["skins"][12]["limit"] = -1;
  std::ofstream(dir / "scene" / "skins.json") << skins.dump();
  const RunResult catalogue = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(catalogue.code, 2);
  EXPECT_NE(catalogue.Output().find("skins.json: field 'skins[12].limit'"), std::string::npos) << catalogue.Output();

  // A social page the system opener would refuse.
  fs::copy_file(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/skins.json", dir / "scene" / "skins.json",
                fs::copy_options::overwrite_existing);
  std::ifstream socialIn(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/social.json");
  nlohmann::json social = nlohmann::json::parse(socialIn);
  social["twitterPageURL"] = "javascript:alert(1)";
  std::ofstream(dir / "scene" / "social.json", std::ios::trunc) << social.dump();
  const RunResult page = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(page.code, 2);
  EXPECT_NE(page.Output().find("social.json: field 'twitterPageURL'"), std::string::npos) << page.Output();

  // Goal thresholds that would skip a goal; a desktop ad chance above 1 (read by the Production set).
  fs::copy_file(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/social.json", dir / "scene" / "social.json",
                fs::copy_options::overwrite_existing);
  // The fault is in the order: entry 1 is 250, below the 400 of entry 0, while 600 at the end is
  // in order. The message must give both the position and the value.
  std::ofstream(dir / "scene" / "TL_AppTrackingConfig.json", std::ios::trunc)
      << R"({"AdGoal1ID": "a", "AdGoal2ID": "b", "AdGoal3ID": "c", "InterstitialPoint": 10, "RewardedPoint": 25,
             "GoalThresholdArray": [400, 250, 600]})";
  const RunResult goals = RunVorple({"--headless", "--frames", "10"}, assets);
  EXPECT_EQ(goals.code, 2);
  EXPECT_NE(goals.Output().find("TL_AppTrackingConfig.json: field 'GoalThresholdArray' entry 1 (250) must be above"),
            std::string::npos)
      << goals.Output();
  fs::copy_file(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/TL_AppTrackingConfig.json",
                dir / "scene" / "TL_AppTrackingConfig.json", fs::copy_options::overwrite_existing);
  std::ifstream adsIn(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/desktop_ads.json");
  nlohmann::json ads = nlohmann::json::parse(adsIn);
  // The field lies three levels deep, and the message is expected to join the levels with dots.
  ads["secondNetwork"]["rewarded"]["fill"] = 2;
  std::ofstream(dir / "scene" / "desktop_ads.json", std::ios::trunc) << ads.dump();
  const RunResult desktopAds = RunVorple({"--headless", "--frames", "10", "--services", "production"}, assets);
  EXPECT_EQ(desktopAds.code, 2);
  EXPECT_NE(desktopAds.Output().find("desktop_ads.json: field 'secondNetwork.rewarded.fill'"), std::string::npos)
      << desktopAds.Output();
  fs::remove_all(dir);
}

}  // namespace

namespace {

// The value of `key=` in a summary, or -1.
double Figure(const std::string& out, const std::string& key) {
  // Takes the first match of the key with its equals sign. For "view_samples=300 " the number
  // starts 13 characters after the match, and stod stops at the space. A key must not be the tail
  // of a longer one printed earlier, or that one's value is returned. A missing key gives -1,
  // which fails any check against a positive lower bound; a key with no number after it makes stod
  // throw.
  const size_t at = out.find(key + "=");
  return at == std::string::npos ? -1.0 : std::stod(out.substr(at + key.size() + 1));
}

TEST(HeadlessMatch, TheNewcomerLooksFirstAndTheSummaryTellsHowTheMatchesWent) {
  const RunResult r = RunVorple({"--headless", "--bot", "newcomer", "--frames", "1800", "--seed", "4"});
  const std::string out = r.Output();
  ASSERT_EQ(r.code, 0) << out;
  const double heading = Figure(out, "first_heading_s");
  // The first turn must come neither at once nor late: from 0.5 to 1.55 seconds into the run.
  EXPECT_GE(heading, 0.5) << out;
  EXPECT_LE(heading, 1.55) << out;
  EXPECT_GE(Figure(out, "player_lives"), 1.0) << out;
  // 1800 frames sampled every sixth give at most 300 samples; more than 50 means the player was
  // alive for roughly 300 frames, about five seconds.
  EXPECT_GT(Figure(out, "view_samples"), 50.0) << out;  // every sixth frame the player lived
  EXPECT_GE(Figure(out, "view_pellets_median"), Figure(out, "view_pellets_p10")) << out;

  // An unknown bot name must be refused, not replaced by a default bot.
  const RunResult bad = RunVorple({"--headless", "--bot", "expert"});
  EXPECT_EQ(bad.code, 2) << bad.Output();
}

}  // namespace
