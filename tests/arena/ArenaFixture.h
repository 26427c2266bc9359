#pragma once
// The match scene with what the pools lean on tuned small: an arena edge of
// 20, no AI snakes and no match started. No physics world is attached, so
// pellets stay exactly where they are put.
#include <gtest/gtest.h>

#include <memory>

#include "arena/CollectiblePool.h"
#include "arena/HitBoxPool.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/Values.h"

namespace vorple::test {

class ArenaFixture : public ::testing::Test {
 protected:
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide{&prefs};
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<MatchScene> match;
  Values* values = nullptr;
  GameManager* director = nullptr;
  FollowingCamera* camera = nullptr;
  CollectiblePool* pool = nullptr;

  // Builds the scene; stock and minimum as given, then runs one frame (the
  // pool makes its stock on its first frame).
  void Build(int stock, int minimumInArea, uint64_t seed = 7) {
    MatchSceneConfig config;
    config.settings.areaSize = 40;
    config.settings.initialCollectibleCount = stock;
    config.settings.minimumCollectibleCountInArea = minimumInArea;
    config.settings.initialCollectibleScore = 3;
    config.settings.aiCharacterCount = 0;
    config.nickNames = "Alpha\n";
    config.autoStart = false;
    config.dressPellets = false;
    config.physics = false;
    match.reset();
    scene = std::make_unique<engine::Scene>(seed);
    match = std::make_unique<MatchScene>(*scene, config);
    const MatchParts& parts = match->Parts();
    values = parts.values;
    director = parts.director;
    camera = parts.following;
    pool = parts.pellets;
    scene->Step(0.02f);
  }

  void MoveCamera(engine::Vec2 p) { camera->Object().transform.localPosition = p; }

  // Hands out one pellet and places it, or fails the test.
  Collectible* Place(engine::Vec2 at, const engine::Sprite* sprite = nullptr) {
    Collectible* c = pool->GetCollectible();
    EXPECT_NE(c, nullptr) << "stock exhausted while setting up";
    if (c) c->Initialize(at, sprite);
    return c;
  }

  void ExpectStockSound() { EXPECT_EQ(pool->CheckStock(), "") << "pellet stores out of step"; }
};

}  // namespace vorple::test
