#pragma once
// A small scene with what the pools lean on: the tuning values, the match
// director (arena edge 20) and the following camera, plus both pools. No
// physics world is attached, so pellets stay exactly where they are put.
#include <gtest/gtest.h>

#include <memory>

#include "arena/CollectiblePool.h"
#include "arena/HitBoxPool.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/Values.h"

namespace vorple::test {

class ArenaFixture : public ::testing::Test {
 protected:
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide{&prefs};
  std::unique_ptr<engine::Scene> scene;
  Values* values = nullptr;
  GameManager* director = nullptr;
  FollowingCamera* camera = nullptr;
  CollectiblePool* pool = nullptr;

  // Builds the scene; stock and minimum as given, then runs one frame (the
  // pool makes its stock on its first frame).
  void Build(int stock, int minimumInArea, uint64_t seed = 7) {
    scene = std::make_unique<engine::Scene>(seed);
    auto& valuesObject = scene->CreateObject("Values");
    values = &valuesObject.AddComponent<Values>();
    values->settings.areaSize = 40;
    values->settings.initialCollectibleCount = stock;
    values->settings.minimumCollectibleCountInArea = minimumInArea;
    values->settings.initialCollectibleScore = 3;
    director = &scene->CreateObject("GameManager").AddComponent<GameManager>();
    camera = &scene->CreateObject("Camera").AddComponent<FollowingCamera>();
    pool = &scene->CreateObject("CollectiblePool").AddComponent<CollectiblePool>();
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
