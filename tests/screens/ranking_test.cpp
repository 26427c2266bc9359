// The in-match ranking on the HUD: places by score among the living, the
// player's own row, ties, dead snakes and rows with nobody to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "match/MatchTestScene.h"
#include "screens/Leaderboard.h"
#include "screens/LeaderboardItem.h"

namespace vorple {
namespace {

class RankingTest : public ::testing::Test {
 protected:
  RankingTest() : t(7) {
    t.Step();
    board = t.match.Parts().hud.leaderboard;
    all.push_back(t.player);
    for (AICharacter* a : t.ai) all.push_back(a);
  }
  // Gives snake i a life with `score` (index 0 is the player).
  void Live(size_t i, int score) {
    Character* c = all[i];
    c->Object().Parent()->SetActive(true);
    c->Born(i == 0 ? "Me" : "Snake" + std::to_string(i), 0, {static_cast<float>(i) * 6.0f, 0.0f}, UnitDirection::Up, 10, 0);
    c->SetScore(score);
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (LeaderboardItem* row : board->leaderboardItems)
      if (row->Object().ActiveSelf()) names.push_back(row->nameText->text);
    return names;
  }

  testing::MatchTestScene t;
  Leaderboard* board = nullptr;
  std::vector<Character*> all;
};

TEST_F(RankingTest, ThePlayerInThirdPlaceFillsRowTwoAndReadsHashThree) {
  const int scores[] = {30, 50, 40, 10};
  for (size_t i = 0; i < 4; ++i) Live(i, scores[i]);
  board->RefreshPass();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Snake1", "Snake2", "Me", "Snake3"}));
  EXPECT_EQ(board->playerRank->indexText->text, "#3");
  EXPECT_EQ(board->playerRank->scoreText->text, "30");
  EXPECT_EQ(t.player->Rank(), 2);
  EXPECT_EQ(all[1]->Rank(), 0);
}

TEST_F(RankingTest, APlayerBelowTheLastRowShowsItsTruePosition) {
  for (size_t i = 0; i < all.size(); ++i) Live(i, i == 0 ? 1 : 100 - static_cast<int>(i));
  board->RefreshPass();
  EXPECT_EQ(RowNames().size(), board->leaderboardItems.size());
  EXPECT_EQ(RowNames().front(), "Snake1");
  EXPECT_EQ(board->playerRank->indexText->text, "#" + std::to_string(all.size()));
  EXPECT_EQ(board->playerRank->nameText->text, "Me");
}

TEST_F(RankingTest, DeadSnakesTakeNoPlaceAndEmptyRowsAreHidden) {
  // Before the first pass no row has anything to show, the player's neither.
  EXPECT_TRUE(RowNames().empty());
  EXPECT_FALSE(board->playerRank->Object().ActiveSelf());
  const int scores[] = {20, 90, 60, 40};
  for (size_t i = 0; i < 4; ++i) Live(i, scores[i]);
  board->RefreshPass();
  EXPECT_TRUE(board->playerRank->Object().ActiveSelf());
  EXPECT_EQ(t.player->Rank(), 3);
  all[1]->Finalize();
  board->RefreshPass();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Snake2", "Snake3", "Me"}));
  EXPECT_EQ(board->playerRank->indexText->text, "#3");
}

TEST_F(RankingTest, EqualScoresKeepTheirLastOrder) {
  for (size_t i = 0; i < 4; ++i) Live(i, 10);
  board->RefreshPass();
  const std::vector<std::string> first = RowNames();
  all[2]->SetScore(11);
  board->RefreshPass();
  all[2]->SetScore(10);
  board->RefreshPass();
  std::vector<std::string> expected = first;
  // Snake2 moved to the front and stays ahead of the snakes it tied with.
  expected.erase(std::find(expected.begin(), expected.end(), "Snake2"));
  expected.insert(expected.begin(), "Snake2");
  EXPECT_EQ(RowNames(), expected);
}

TEST_F(RankingTest, ThePlayersStatsShowTimeKillsAndLength) {
  Live(0, 5);
  board->RefreshPass();
  EXPECT_EQ(board->playerKill->text, "0");
  EXPECT_EQ(board->playerLenght->text, std::to_string(t.player->TailLength()));
  EXPECT_FALSE(board->playerSurvival->text.empty());
}

}  // namespace
}  // namespace vorple
