#pragma once
// A small match scene for tests: tuning values (the built-in defaults unless
// a test tunes them), the director with a roster of the player and
// `aiCount` AI snakes, the pools, the camera, the notices and the screens,
// in-memory preferences and a seeded scene. Snakes built with AddLooseSnake
// are outside the roster, so the respawn routine never moves them: tests
// place them with Born and watch what the director does with them.
#include <functional>
#include <string>
#include <memory>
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
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/services/MemoryPrefs.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "match/SnakeAssembly.h"
#include "match/TailCollider.h"
#include "match/Values.h"
#include "progression/SkinCatalogue.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple::testing {

class MatchTestScene {
 public:
  explicit MatchTestScene(int aiCount = 0, const std::function<void(ValuesSettings&)>& tune = {},
                          uint64_t seed = 7)
      : scene(seed), physics(scene) {
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) physics.SetLayerCollision(a, b, false);
    physics.SetLayerCollision(GameLayers::Character.Value(), GameLayers::Character.Value(), true);
    physics.SetLayerCollision(GameLayers::Character.Value(), GameLayers::Tail.Value(), true);

    values = &scene.CreateObject("Values").AddComponent<Values>();
    if (tune) tune(values->settings);
    values->nickNamesText = "Alpha\nBravo\nCharlie\n";
    scene.CreateObject("Utils").AddComponent<Utils>();
    auto& store = scene.CreateObject("SkinStore").AddComponent<SkinStoreManager>();
    for (int i = 0; i < 3; ++i) {
      SkinObject skin;
      skin.name = "Skin" + std::to_string(i);
      skin.skinSprites.headSprite.texture = SkinHeadTexture(i);
      skin.skinSprites.tailSprite.texture = SkinTailTexture(i);
      skin.skinSprites.collectibleSprite.texture = SkinDropTexture(i);
      store.skinObjects.push_back(skin);
    }
    scene.CreateObject("SkinCollection").AddComponent<SkinCollection>();
    notifier = &scene.CreateObject("Notifier").AddComponent<Notifier>();
    zoneNotifier = &scene.CreateObject("DangerzoneNotifier").AddComponent<DangerzoneNotifier>();

    engine::SceneObject& cam = scene.CreateObject("Main Camera");
    camera = &cam.AddComponent<engine::Camera>();
    following = &cam.AddComponent<FollowingCamera>();

    gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    pool = &scene.CreateObject("CollectiblePool").AddComponent<CollectiblePool>();
    scene.CreateObject("HitBoxPool").AddComponent<HitBoxPool>();

    container = &scene.CreateObject("Characters");
    gm->charactersContainer = container;
    player = static_cast<PlayerCharacter*>(BuildSnake(container, 0, true));
    for (int i = 1; i <= aiCount; ++i) ai.push_back(static_cast<AICharacter*>(BuildSnake(container, i, false)));
    gm->player = player;
    following->target = &player->Object();

    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    ui = &canvas.AddComponent<UIScreenController>();
    ui->firstScreen = AddScreen<FirstScreen>(canvas, "First");
    ui->menuScreen = AddScreen<MenuScreen>(canvas, "Menu");
    ui->gameScreen = AddScreen<GameScreen>(canvas, "Game");
    ui->deadScreen = AddScreen<DeadScreen>(canvas, "Dead");
    ui->reviveScreen = AddScreen<ReviveScreen>(canvas, "Revive");
    ui->congratsScreen = AddScreen<CongratsScreen>(canvas, "Congrats");
  }

  // A plain snake outside the roster (index > 0 makes it an AI-side snake
  // for the notices), initialised and ready for Born.
  template <class T = Character>
  T* AddLooseSnake(int index) {
    auto* c = static_cast<T*>(BuildSnakeOf<T>(&scene.CreateObject("Loose"), index));
    c->Initialize(index);
    return c;
  }

  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene.Step(dt);
  }

  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::Scene scene;
  engine::PhysicsWorld physics;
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
  AISteeringSettings steering;  // what AI snakes built from now on get

 private:
  template <class Screen>
  Screen* AddScreen(engine::SceneObject& canvas, const char* name) {
    engine::SceneObject& o = scene.CreateObject(name, &canvas);
    o.SetActive(false);
    return &o.AddComponent<Screen>();
  }

  Character* BuildSnake(engine::SceneObject* parent, int index, bool isPlayer) {
    return isPlayer ? static_cast<Character*>(BuildSnakeOf<PlayerCharacter>(parent, index))
                    : static_cast<Character*>(BuildSnakeOf<AICharacter>(parent, index));
  }

  template <class T>
  T* BuildSnakeOf(engine::SceneObject* parent, int /*index*/) {
    engine::SceneObject& root = parent == container ? scene.CreateObject("Snake", parent) : *parent;
    auto& snake = static_cast<T&>(
        AssembleSnake(root, [](engine::SceneObject& head) -> Character& { return head.AddComponent<T>(); }));
    if constexpr (std::is_same_v<T, AICharacter>)
      AttachAISteering(snake, steering, player ? &player->Object() : nullptr);
    return &snake;
  }
};

// Activates a loose snake's object and gives it a life.
template <class T>
void BornAt(T* snake, engine::Vec2 position, UnitDirection heading, int length, int kills = 0) {
  snake->Object().Parent()->SetActive(true);
  snake->Born("Loose", 0, position, heading, length, kills);
}

}  // namespace vorple::testing
