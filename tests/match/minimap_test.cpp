// The minimap: M shows and hides it; the player and the five longest
// living snakes are placed at their arena positions, scaled to the map.
#include <gtest/gtest.h>

#include "MatchTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "match/Minimap.h"

namespace vorple {
namespace {

using testing::BornAt;
using testing::MatchTestScene;

// Runs the map inside a real match and compares its images with values worked out from the arena's
// own edges, so the test holds if those edges are retuned.
TEST(Minimap, KeyTogglesAndTheLongestSnakesArePlacedToScale) {
  MatchTestScene m(0);
  engine::Input input;
  engine::SceneObject& root = m.scene.CreateObject("Minimap");
  auto& map = root.AddComponent<Minimap>();
  map.input = &input;
  engine::SceneObject& panel = m.scene.CreateObject("Panel", &root);
  auto image = [&](const char* name, float side) {
    return &engine::ui::CreateImage(m.scene, name, &panel, engine::ui::RectLayout::At({0.5f, 0.5f}, {}, {side, side}));
  };
  map.panel = &panel;
  // Only the map has a real size, and its half width of 100 sets the scale. The other images start
  // one unit wide, so any right size later must come from the script.
  map.map = image("Map", 200);
  map.warningBand = image("Warning", 1);
  map.safeSquare = image("Safe", 1);
  map.playerDot = image("Player", 1);
  for (auto& dot : map.snakeDots) dot = image("Snake", 1);
  m.Step();
  m.gm->StartGame(-1);
  m.Step(3);
  // Seven snakes of lengths 10..70; the shortest two are left out.
  std::vector<Character*> snakes;
  for (int i = 0; i < 7; ++i) {
    Character* c = m.AddLooseSnake<AICharacter>(i + 1);
    BornAt(c, {static_cast<float>(i) * 4.0f - 12.0f, -10.0f}, UnitDirection::Up, 10 * (i + 1));
    snakes.push_back(c);
  }
  // The match's own list is replaced by these seven, shortest first. That is the reverse of the
  // order expected on the map, so the list order cannot pass for a ranking.
  m.gm->aiCharacters.clear();
  for (Character* c : snakes) m.gm->aiCharacters.push_back(static_cast<AICharacter*>(c));
  m.Step();
  // The danger edge falls on the map's border. Edges are measured from the arena's centre, hence
  // the doubling for the full sides below.
  const float scale = 100.0f / m.gm->DangerEdge();
  EXPECT_NEAR(map.safeSquare->GetRectTransform()->sizeDelta.x, 2 * m.gm->AreaEdge() * scale, 1e-3f);
  EXPECT_NEAR(map.warningBand->GetRectTransform()->sizeDelta.x, 2 * m.gm->WarninigEdge() * scale, 1e-3f);
  const engine::Vec2 p = m.player->Position();
  EXPECT_NEAR(map.playerDot->GetRectTransform()->anchoredPosition.x, p.x * scale, 1e-3f);
  EXPECT_NEAR(map.playerDot->GetRectTransform()->anchoredPosition.y, p.y * scale, 1e-3f);
  for (int i = 0; i < Minimap::kSnakes; ++i) {
    // Dot 0 belongs to snakes[6] of length 70 and dot 4 to snakes[2] of length 30.
    const Character* expected = snakes[static_cast<size_t>(6 - i)];  // longest first
    const auto* rt = map.snakeDots[static_cast<size_t>(i)]->GetRectTransform();
    EXPECT_NEAR(rt->anchoredPosition.x, expected->Position().x * scale, 1e-3f) << i;
    EXPECT_EQ(map.snakeDots[static_cast<size_t>(i)]->color.a, 1.0f);
  }
  // Deaths leave only as many dots as there are snakes alive.
  for (int i = 2; i < 7; ++i) snakes[static_cast<size_t>(i)]->FinalizeImmediate();
  m.Step();
  EXPECT_EQ(map.snakeDots[1]->color.a, 1.0f);
  EXPECT_EQ(map.snakeDots[2]->color.a, 0.0f);

  EXPECT_TRUE(map.Shown());
  input.KeyDown(engine::Key::M);
  input.BeginFrame();
  m.Step();
  EXPECT_FALSE(map.Shown());
  // The key is let go and a frame passes, so the next KeyDown is a new press and not the same one
  // held.
  input.KeyUp(engine::Key::M);
  input.BeginFrame();
  m.Step();
  input.KeyDown(engine::Key::M);
  input.BeginFrame();
  m.Step();
  EXPECT_TRUE(map.Shown());
}

}  // namespace
}  // namespace vorple
