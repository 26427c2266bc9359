// A long seeded headless match: snakes eat, die and drop, the stock runs dry
// and is reclaimed, and through all of it every pellet stays in exactly one
// of idle, in area, outside -- in every state dump and in the final check.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunBinary.h"

TEST(PelletStockLongRun, EveryPelletIsInExactlyOnePlaceThroughout) {
  const auto dumpPath = std::filesystem::temp_directory_path() /
                        ("vorple_pellet_stock_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         ".jsonl");
  const testing_support::RunResult run = testing_support::RunVorple(
      {"--headless", "--frames", "20000", "--seed", "21", "--dump-state", dumpPath.string(), "--dump-every", "250"});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string& summary = run.out;
  EXPECT_NE(summary.find("pellet_stock=ok"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("ai_deaths=0 "), std::string::npos) << "the run should see snakes die and drop: " << summary;

  std::ifstream dump(dumpPath);
  ASSERT_TRUE(dump) << dumpPath;
  std::string line;
  int lines = 0;
  long stock = -1;
  while (std::getline(dump, line)) {
    const auto j = nlohmann::json::parse(line);
    const auto& p = j.at("pellets");
    const long total = p.at("idle").get<long>() + p.at("inArea").get<long>() + p.at("outside").get<long>();
    if (stock < 0) stock = total;
    EXPECT_EQ(total, stock) << "frame " << j.at("frame");
    ++lines;
  }
  EXPECT_EQ(lines, 80);
  EXPECT_GT(stock, 0);
  std::filesystem::remove(dumpPath);
}
