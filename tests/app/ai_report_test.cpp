// The AI report of the real binary, and its steering data refused with the
// file and field named and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunBinary.h"
#include "support/ScratchDir.h"

using testing_support::RunResult;
using testing_support::RunVorple;
using testing_support::ScratchDir;

namespace {

// The tests run the real binary and read its printed output, either for figures written as
// key=number or for the error that names a bad field. A missing figure comes back as -1, which
// fails both the "above zero" and the "equals zero" checks, so a renamed key can't pass unnoticed.
// Only digits are matched, so a figure of 3.7 would give 3.
long Figure(const std::string& output, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex(key + "=([0-9]+)"))) return -1;
  return std::stol(m[1]);
}

}  // namespace

TEST(AIReport, ReportsPerAIMinuteAndNoSnakeReverses) {
  // Two minutes of game time: enough for the snakes round the patrolling
  // player to eat, die and respawn.
  const RunResult run = RunVorple({"--headless", "--frames", "7200", "--seed", "5", "--ai-report"});
  const std::string output = run.Output();
  ASSERT_EQ(run.code, 0) << output;
  for (const char* key : {"ai_minutes_active", "ai_pellets_per_minute", "tail_crash", "smash", "outside_warning_edge",
                          "ai_median_life_s", "decision_us_median"})
    EXPECT_NE(output.find(key), std::string::npos) << key << " missing: " << output;
  EXPECT_GT(Figure(output, "ai_pellets_eaten"), 0) << output;
  EXPECT_EQ(Figure(output, "ai_reversals"), 0) << output;
}

TEST(AIReport, BadSteeringDataIsRefusedWithFileFieldAndCode2) {
  ScratchDir dir;
  const std::filesystem::path assets = dir / "assets";
  // Works on a copy, so the source tree's steering data stays as it was.
  std::filesystem::copy(std::string(VORPLE_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path steering = assets / "scene" / "steering.json";
  std::stringstream text;
  text << std::ifstream(steering).rdbuf();
  std::string broken = text.str();
  const std::string from = "\"outerRadius\": 12.0";
  // Guards the replace below, which would throw if the text were not there. Only the first match
  // is changed, the one the error must name as aimDanger.outerRadius.
  ASSERT_NE(broken.find(from), std::string::npos);
  broken.replace(broken.find(from), from.size(), "\"outerRadius\": -1");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // binary starts.
  std::ofstream(steering, std::ios::trunc) << broken;

  // The environment variable points the binary at the broken copy. Few frames are asked for, as
  // the run should be refused rather than played.
  const RunResult run = RunVorple({"--headless", "--frames", "10"}, {.env = {{"VORPLE_ASSETS", assets.string()}}});
  EXPECT_EQ(run.code, 2) << run.Output();
  EXPECT_NE(run.Output().find(steering.string()), std::string::npos) << run.Output();
  EXPECT_NE(run.Output().find("aimDanger.outerRadius"), std::string::npos) << run.Output();
}
