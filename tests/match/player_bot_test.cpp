// The simple stand-in player: it roams the whole arena for pellets and keeps
// off the edge.
#include "match/PlayerBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MatchTestScene.h"

namespace vorple {
namespace {

using testing::MatchTestScene;

TEST(PlayerBot, RoamsOutToTheEdgeAndNeverCrossesIt) {
  for (uint64_t seed : {1u, 2u}) {
    MatchTestScene m(0, {}, seed);
    m.Step();
    auto& bot = m.scene.CreateObject("Bot").AddComponent<PlayerBot>();
    bot.player = m.player;
    m.gm->StartGame(-1);
    int outer = 0;  // frames beyond the middle square of half the arena's side
    const int frames = 60 * 90;
    for (int i = 0; i < frames; ++i) {
      m.Step();
      ASSERT_TRUE(m.player->Alive()) << seed << " frame " << i;
      EXPECT_EQ(m.player->AreaStatus(), Character::UnitAreaStatus::Inside) << seed;
      const engine::Vec2 p = m.player->Position();
      outer += std::max(std::fabs(p.x), std::fabs(p.y)) > 40.0f;
    }
    // Three quarters of the arena lie outside that square: a bot that keeps
    // to the middle leaves most of the arena, and its pellets, unseen.
    EXPECT_GT(outer, frames / 3) << seed;
  }
}

}  // namespace
}  // namespace vorple
