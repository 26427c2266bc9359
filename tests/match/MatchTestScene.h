#pragma once
// The match scene the program plays, made small for tests: the built-in
// tuning values (unless a test tunes them), a roster of the player and
// `aiCount` AI snakes, three skins, three nicknames, in-memory preferences, a
// seeded scene and no match started. Snakes built with AddLooseSnake are
// outside the roster, so the respawn routine never moves them: tests place
// them with Born and watch what the director does with them.
#include <functional>
#include <type_traits>
#include <vector>

#include "arena/AICharacter.h"
#include "arena/AISteeringSetup.h"
#include "arena/CollectiblePool.h"
#include "arena/DangerzoneNotifier.h"
#include "arena/HitBoxPool.h"
#include "arena/Notifier.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/services/MemoryPrefs.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/PlayerCharacter.h"
#include "match/SnakeAssembly.h"
#include "match/Values.h"
#include "screens/AdUtilities.h"
#include "screens/UIScreenController.h"
#include "support/SkinTestCatalogue.h"

namespace vorple::testing {

inline MatchSceneConfig TestMatchConfig(int aiCount, const std::function<void(ValuesSettings&)>& tune) {
  MatchSceneConfig config;
  if (tune) tune(config.settings);
  config.settings.aiCharacterCount = aiCount;
  config.nickNames = "Alpha\nBravo\nCharlie\n";
  config.skins = ParseTestCatalogue(kThreeSkins);
  config.autoStart = false;
  config.dressPellets = false;
  return config;
}

class MatchTestScene {
 public:
  explicit MatchTestScene(int aiCount = 0, const std::function<void(ValuesSettings&)>& tune = {},
                          uint64_t seed = 7)
      : scene(seed), match(scene, TestMatchConfig(aiCount, tune)), physics(*match.Physics()) {
    // The last ad's time is a static on this scene's clock: one left by an
    // earlier test in the same process would read as an ad shown in this
    // scene's future and hold back every interstitial.
    AdUtilities::LastAdShowTime = 0.0f;
    const MatchParts& p = match.Parts();
    values = p.values;
    gm = p.director;
    pool = p.pellets;
    camera = p.camera;
    following = p.following;
    notifier = p.hud.notifier;
    zoneNotifier = p.hud.zone;
    ui = p.screens;
    container = p.roster;
    player = p.player;
    ai = p.ai;
  }

  // A plain snake outside the roster (index > 0 makes it an AI-side snake
  // for the notices), initialised and ready for Born.
  template <class T = Character>
  T* AddLooseSnake(int index) {
    engine::SceneObject& root = scene.CreateObject("Loose");
    auto& snake = static_cast<T&>(
        AssembleSnake(root, [](engine::SceneObject& head) -> Character& { return head.AddComponent<T>(); }));
    if constexpr (std::is_same_v<T, AICharacter>) AttachAISteering(snake, steering, &player->Object());
    snake.Initialize(index);
    return &snake;
  }

  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene.Step(dt);
  }

  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::Scene scene;
  MatchScene match;
  engine::PhysicsWorld& physics;
  Values* values = nullptr;
  GameManager* gm = nullptr;
  CollectiblePool* pool = nullptr;
  engine::Camera* camera = nullptr;
  FollowingCamera* following = nullptr;
  Notifier* notifier = nullptr;
  DangerzoneNotifier* zoneNotifier = nullptr;
  UIScreenController* ui = nullptr;
  engine::SceneObject* container = nullptr;
  PlayerCharacter* player = nullptr;
  std::vector<AICharacter*> ai;
  AISteeringSettings steering;  // what loose AI snakes get
};

// Activates a loose snake's object and gives it a life.
template <class T>
void BornAt(T* snake, engine::Vec2 position, UnitDirection heading, int length, int kills = 0) {
  snake->Object().Parent()->SetActive(true);
  snake->Born("Loose", 0, position, heading, length, kills);
}

}  // namespace vorple::testing
