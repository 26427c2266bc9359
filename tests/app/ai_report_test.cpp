// The AI report of the real binary, and its steering data refused with the
// file and field named and exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/ScratchDir.h"

using testing_support::ScratchDir;

namespace {

struct RunResult {
  int code = -1;
  std::string output;  // stdout and stderr
};

RunResult RunVorple(const std::string& environment, const std::string& arguments) {
  const std::string command = environment + " '" VORPLE_BINARY "' " + arguments + " 2>&1";
  RunResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

long Figure(const std::string& output, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex(key + "=([0-9]+)"))) return -1;
  return std::stol(m[1]);
}

}  // namespace

TEST(AIReport, ReportsPerAIMinuteAndNoSnakeReverses) {
  // Two minutes of game time: enough for the snakes round the patrolling
  // player to eat, die and respawn.
  const RunResult run = RunVorple("", "--headless --frames 7200 --seed 5 --ai-report");
  ASSERT_EQ(run.code, 0) << run.output;
  for (const char* key : {"ai_minutes_active", "ai_pellets_per_minute", "tail_crash", "smash", "outside_warning_edge",
                          "ai_median_life_s", "decision_us_median"})
    EXPECT_NE(run.output.find(key), std::string::npos) << key << " missing: " << run.output;
  EXPECT_GT(Figure(run.output, "ai_pellets_eaten"), 0) << run.output;
  EXPECT_EQ(Figure(run.output, "ai_reversals"), 0) << run.output;
}

TEST(AIReport, BadSteeringDataIsRefusedWithFileFieldAndCode2) {
  ScratchDir dir;
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::copy(std::string(VORPLE_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path steering = assets / "scene" / "steering.json";
  std::stringstream text;
  text << std::ifstream(steering).rdbuf();
  std::string broken = text.str();
  const std::string from = "\"outerRadius\": 12.0";
  ASSERT_NE(broken.find(from), std::string::npos);
  broken.replace(broken.find(from), from.size(), "\"outerRadius\": -1");
  std::ofstream(steering, std::ios::trunc) << broken;

  const RunResult run = RunVorple("VORPLE_ASSETS='" + assets.string() + "'", "--headless --frames 10");
  EXPECT_EQ(run.code, 2) << run.output;
  EXPECT_NE(run.output.find(steering.string()), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("aimDanger.outerRadius"), std::string::npos) << run.output;
}
