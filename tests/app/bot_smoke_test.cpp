// The real binary, headless, with the bot playing a few thousand frames:
// the player's snake moves, turns, eats and grows, and the run ends cleanly
// with its summary.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunBinary.h"

namespace {

// The summary's key=value words.
struct Summary {
  int code = -1;
  std::map<std::string, std::string> fields;
  std::string text;
};

Summary Play(const std::vector<std::string>& args) {
  const testing_support::RunResult run = testing_support::RunVorple(args);
  Summary s{run.code, {}, run.out};
  std::istringstream words(run.out);
  for (std::string w; words >> w;)
    if (const size_t eq = w.find('='); eq != std::string::npos) s.fields[w.substr(0, eq)] = w.substr(eq + 1);
  return s;
}

double Number(const Summary& r, const std::string& key) {
  const auto it = r.fields.find(key);
  return it == r.fields.end() ? -1.0 : std::stod(it->second);
}

}  // namespace

TEST(BotSmoke, PlaysThousandsOfFramesAndEndsCleanly) {
  for (const char* seed : {"1", "7"}) {
    SCOPED_TRACE(seed);
    const Summary r = Play({"--headless", "--bot", "--frames", "4000", "--seed", seed});
    ASSERT_EQ(r.code, 0) << r.text;
    EXPECT_EQ(Number(r, "frames"), 4000) << r.text;
    EXPECT_GE(Number(r, "player_matches"), 1) << r.text;
    EXPECT_GT(Number(r, "player_distance"), 200.0) << "the player's snake moved";
    EXPECT_GE(Number(r, "player_turns"), 5) << "the bot steered";
    // A match starts at a length of 10 (score 100): more means it ate.
    EXPECT_GT(Number(r, "player_best_score"), 150) << r.text;
    EXPECT_GT(Number(r, "player_best_length"), 10) << r.text;
    EXPECT_EQ(r.fields.count("pellet_stock") ? r.fields.at("pellet_stock") : "", "ok") << r.text;
  }
}

TEST(BotSmoke, WithoutTheBotThePlayerWaitsForAHeading) {
  const Summary r = Play({"--headless", "--frames", "600", "--seed", "1"});
  ASSERT_EQ(r.code, 0) << r.text;
  EXPECT_EQ(Number(r, "player_distance"), 0.0) << "a fresh snake stands still until steered";
  EXPECT_EQ(Number(r, "player_turns"), 0);
}
