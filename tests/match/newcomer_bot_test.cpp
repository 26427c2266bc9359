// The newcomer stand-in: a first heading after a short look, then straight
// on, turning away from the edge and from tails close ahead.
#include <gtest/gtest.h>

#include "MatchTestScene.h"
#include "match/NewcomerBot.h"

namespace vorple {
namespace {

using testing::MatchTestScene;

TEST(NewcomerBot, LooksFirstThenKeepsOffTheEdgeAndItsOwnTail) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    MatchTestScene m(0, {}, seed);
    m.Step();
    auto& bot = m.scene.CreateObject("Newcomer").AddComponent<NewcomerBot>();
    bot.player = m.player;
    m.gm->StartGame(-1);
    m.Step(2);
    ASSERT_TRUE(m.player->Alive());
    m.Step(25);
    EXPECT_EQ(m.player->LastAddedDirection(), UnitDirection::None) << "it reads the screen first";
    m.Step(80);
    EXPECT_GE(bot.FirstHeadingDelay(), 0.5f) << seed;
    EXPECT_LE(bot.FirstHeadingDelay(), 1.55f) << seed;
    // A minute alone in the arena: only the edge and its own tail could
    // end it, and both are turned away from.
    int turns = 0;
    UnitDirection last = m.player->LastAddedDirection();
    for (int i = 0; i < 60 * 60 && m.player->Alive(); ++i) {
      m.Step();
      EXPECT_NE(m.player->AreaStatus(), Character::UnitAreaStatus::Danger) << seed;
      if (m.player->LastAddedDirection() != last) ++turns, last = m.player->LastAddedDirection();
    }
    EXPECT_TRUE(m.player->Alive()) << seed;
    EXPECT_GT(turns, 2) << "it met the edge and turned: " << seed;
  }
}

}  // namespace
}  // namespace vorple
