/*
 * Builds a whole match as a tree of scene objects and loads the data it needs. LoadMatchConfig
 * fills a config from the assets folder; the MatchScene constructor then creates the physics
 * world, shared values, skins, camera, director, pools, snakes, screens and controls, in that
 * order. The order matters where later steps use earlier results: pellets copy a skin's sprite,
 * the camera follows the first snake built, and the HUD needs the game screen. The objects belong
 * to the scene, while the physics world belongs to MatchScene.
 */
#include "app/MatchScene.h"

#include "app/Art.h"
#include "app/MatchHud.h"
#include "app/MatchLoop.h"
#include "app/PelletColours.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "match/DesktopControls.h"
#include "match/DpadFader.h"
#include "match/NewcomerBot.h"
#include "match/PlayerBot.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "arena/AICharacter.h"
#include "arena/AISteeringLoader.h"
#include "arena/AISteeringSetup.h"
#include "arena/CollectiblePool.h"
#include "arena/DangerzoneNotifier.h"
#include "arena/HitBoxPool.h"
#include "arena/Notifier.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "match/SnakeAssembly.h"
#include "match/TailCollider.h"
#include "match/ValuesLoader.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple::app {
namespace {

// Side of one physics grid cell, in world units.
constexpr float kGridCell = 4.0f;

// Makes a child of the canvas that fills it and returns the screen component on it; the scene
// keeps ownership of the object.
template <class Screen>
Screen* AddScreen(engine::Scene& scene, engine::SceneObject& canvas, const char* name) {
  engine::SceneObject& o = engine::ui::CreateRect(scene, name, &canvas, engine::ui::RectLayout::Fill()).Object();
  o.SetActive(false);  // the switcher shows one screen at a time
  return &o.AddComponent<Screen>();
}

// The name serves as both object name and texture name, so it must be the name of a picture.
engine::SpriteRenderer* AddBackdrop(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                    int sortingOrder) {
  engine::SceneObject& o = scene.CreateObject(name, &parent);
  o.layer = GameLayers::Area.Value();
  // The director sizes each square by its half side.
  o.transform.localScale = {2.0f, 2.0f};
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sprite.texture = name;
  sprite.sortingOrder = sortingOrder;
  // Tile height is the width times the picture's aspect, which keeps the repeated picture in
  // proportion.
  sprite.tileSize = {art::kArenaTileWorld, art::kArenaTileWorld * art::ArenaTileAspect()};
  return &sprite;
}

}  // namespace

MatchScene::MatchScene(engine::Scene& scene, const MatchSceneConfig& config) : scene_(scene) {
  physics_ = std::make_unique<engine::PhysicsWorld>(scene);
  // The grid covers the arena out to the danger band and a little beyond,
  // where snakes still move before their countdown ends; the camera's edge
  // boxes and parked objects farther out are found the slow way.
  const float reach = config.settings.dangerSize * 0.5f + 16.0f;
  // The rectangle is centred on the origin. With a dangerSize of 100, reach is 66 and the grid
  // runs from -66 to 66, which is 33 cells a side.
  physics_->SetGrid({-reach, -reach, 2.0f * reach, 2.0f * reach}, kGridCell);
  // Only heads raise contacts, with heads and with tails; pellets, markers,
  // camera edges and the arena are found by queries alone.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) physics_->SetLayerCollision(a, b, false);
  // The loops above visit each pair of the 32 layers once, 528 in all, and switch it off, so these
  // two exceptions must come after them.
  physics_->SetLayerCollision(GameLayers::Character.Value(), GameLayers::Character.Value(), true);
  physics_->SetLayerCollision(GameLayers::Character.Value(), GameLayers::Tail.Value(), true);

  auto& values = scene.CreateObject("Values").AddComponent<Values>();
  values.settings = config.settings;
  values.nickNamesText = config.nickNames;

  scene.CreateObject("Utils").AddComponent<Utils>();
  auto& store = scene.CreateObject("SkinStore").AddComponent<SkinStoreManager>();
  store.skinObjects = MakeDefaultSkinCatalogue(config.skinCount);
  // Pictures are filled in here, before the pellet pool below copies one of them as its template.
  DressSkins(store.skinObjects);
  scene.CreateObject("SkinCollection").AddComponent<SkinCollection>();

  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera_ = &camera;
  camera.pixelHeight = 1080;
  // Adding a half rounds to the nearest pixel: an aspect of 1.7778 gives 1920.02 and so 1920,
  // while a product of 1919.99 would be cut to 1919 without it.
  camera.pixelWidth = static_cast<int>(1080.0f * config.settings.cameraAspect + 0.5f);
  auto& following = cameraObject.AddComponent<FollowingCamera>();

  engine::SceneObject& director = scene.CreateObject("GameManager");
  auto& gm = director.AddComponent<GameManager>();
  engine::SceneObject& arena = scene.CreateObject("Arena");
  // Lower orders are drawn further back, so the safe square covers the middle of the warning
  // square, which covers the middle of the danger square.
  gm.dangerSprite = AddBackdrop(scene, arena, art::kArenaDanger.data(), -3);
  gm.warningSprite = AddBackdrop(scene, arena, art::kArenaWarning.data(), -2);
  gm.backgroundSprite = AddBackdrop(scene, arena, art::kArenaSafe.data(), -1);
  gm.AdButtonSprites[1].texture = "AdButton";
  gm.AdButtonSprites[2].texture = "AdButtonGreen";

  auto& pellets = scene.CreateObject("CollectiblePool").AddComponent<CollectiblePool>();
  // Pellets start out as the last skin's food: its sprite name is as long as
  // any skin's, so a drop's sprite is copied in without growing the name.
  if (!store.skinObjects.empty()) pellets.collectibleTemplate.sprite = store.skinObjects.back().skinSprites.collectibleSprite;
  scene.CreateObject("HitBoxPool").AddComponent<HitBoxPool>();

  engine::SceneObject& container = scene.CreateObject("Characters");
  gm.charactersContainer = &container;
  const int aiCount = config.settings.aiCharacterCount;
  // The bound is inclusive because index 0 is the player: nine AI snakes make ten passes.
  for (int i = 0; i <= aiCount; ++i) BuildSnake(container, i, config.steering);
  // The first child of the container is the player's root and the first child of that is its head,
  // which carries the character. This holds only while snake 0 is built first.
  gm.player = container.Child(0)->Child(0)->GetComponent<Character>();
  following.target = &gm.player->Object();

  auto& events = engine::ui::CreateEventSystem(scene);
  events.pixelDragThreshold = 10;  // a thumb on the d-pad turns it after a short slide
  engine::SceneObject& canvas = engine::ui::CreateCanvas(scene, "Canvas").Object();
  auto& ui = canvas.AddComponent<UIScreenController>();
  ui.firstScreen = AddScreen<FirstScreen>(scene, canvas, "FirstScreen");
  ui.menuScreen = AddScreen<MenuScreen>(scene, canvas, "MenuScreen");
  ui.settingsScreen = AddScreen<SettingsScreen>(scene, canvas, "SettingsScreen");
  ui.startOfferScreen = AddScreen<StartOfferScreen>(scene, canvas, "StartOfferScreen");
  ui.gameScreen = AddScreen<GameScreen>(scene, canvas, "GameScreen");
  ui.screenshotScreen = AddScreen<ShareScreenshotScreen>(scene, canvas, "ShareScreenshotScreen");
  ui.deadScreen = AddScreen<DeadScreen>(scene, canvas, "DeadScreen");
  ui.reviveScreen = AddScreen<ReviveScreen>(scene, canvas, "ReviveScreen");
  ui.skinsScreen = AddScreen<SkinsScreen>(scene, canvas, "SkinsScreen");
  ui.congratsScreen = AddScreen<CongratsScreen>(scene, canvas, "CongratsScreen");
  ui.tutorialScreen = AddScreen<TutorialScreen>(scene, canvas, "TutorialScreen");
  // A plain object without a screen component, so it is made and hidden by hand instead of through
  // AddScreen.
  engine::SceneObject& lost = scene.CreateObject("ConnectionLostScreen", &canvas);
  lost.SetActive(false);
  ui.connectionLostScreen = &lost;

  const MatchHud hud = BuildMatchHud(scene, canvas, *ui.gameScreen);
  // The cast is sound because BuildSnake puts a PlayerCharacter on the head of snake 0.
  auto* player = static_cast<PlayerCharacter*>(gm.player);
  player->touchPad = hud.touchPad;

  engine::SceneObject& controls = scene.CreateObject("PlayerControls");
  auto& desktop = controls.AddComponent<DesktopControls>();
  desktop.player = player;
  auto& fader = controls.AddComponent<DpadFader>();
  fader.controls = &desktop;
  fader.groups = hud.controlGroups;
  // At most one bot is added; newcomer without bot adds none.
  if (config.bot && config.newcomer) controls.AddComponent<NewcomerBot>().player = player;
  else if (config.bot) controls.AddComponent<PlayerBot>().player = player;
  loop_ = &scene.CreateObject("MatchLoop").AddComponent<MatchLoop>();
  scene.CreateObject("PelletColours").AddComponent<PelletColours>();
  loop_->autoStart = config.autoStart;
}

// Gives each catalogue entry its texture names, and sizes for all but the tail. The looks repeat
// when there are more skins than looks, so DefaultSkins must not be empty if skins has entries.
void MatchScene::DressSkins(std::vector<SkinObject>& skins) {
  // Heads are drawn at half scale (the moving size; a standing player's head
  // pulses a little above it), so their pictures are twice the head's size.
  const int looks = static_cast<int>(DefaultSkins().size());
  for (size_t i = 0; i < skins.size(); ++i) {
    // With three looks, skins 0 to 4 get looks 0, 1, 2, 0 and 1.
    const int look = static_cast<int>(i) % looks;
    SkinSprites& s = skins[i].skinSprites;
    s.headSprite.texture = art::HeadName(look);
    s.headSprite.size = {2.6f, 2.6f};
    s.headMaskSprite.texture = std::string(art::kHeadMask);
    s.headMaskSprite.size = {3.1f, 3.1f};
    s.tailSprite.texture = art::TailName(look);
    // Pellet colours wrap by their own count, which need not equal the number of looks.
    s.collectibleSprite.texture = art::PelletName(look % art::kPelletColors);
    s.collectibleSprite.size = {0.9f, 0.9f};
  }
}

// Defined here, where PhysicsWorld is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MatchScene::~MatchScene() = default;

// Snake 0 must be built before the others, since each AI snake's steering is handed the player's
// head, found as the first child of the container's first child.
void MatchScene::BuildSnake(engine::SceneObject& container, int index, const AISteeringSettings& steering) {
  engine::SceneObject& root = scene_.CreateObject(fmt::format("Snake{}", index), &container);
  // The assembly is shared by both kinds of snake; the callback only decides which character class
  // goes on the head.
  Character& snake = AssembleSnake(root, [&](engine::SceneObject& head) -> Character& {
    if (index == 0) return head.AddComponent<PlayerCharacter>();
    return head.AddComponent<AICharacter>();
  });
  if (index == 0) {
    AddPlayerHover(static_cast<PlayerCharacter&>(snake));
    return;
  }
  // The steering components go after the snake's own, so each frame the
  // snake senses first and its context decides on what it sensed.
  AttachAISteering(static_cast<AICharacter&>(snake), steering, container.Child(0)->Child(0));
}

namespace {

// Reads the bytes unchanged. False means the file could not be opened and leaves out alone; an
// empty file succeeds with empty text.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  out = buf.str();
  return true;
}

}  // namespace

// Loads values, steering and names in turn and stops at the first failure, so on false, out may
// already be partly filled and must not be used.
bool LoadMatchConfig(const std::string& assetsDir, MatchSceneConfig& out, std::string& error) {
  const std::string valuesPath = assetsDir + "/scene/values.json";
  ValuesLoadResult values = LoadValuesFile(valuesPath);
  if (!values.settings) {
    error = values.error;
    return false;
  }
  out.settings = std::move(*values.settings);
  const AISteeringLoadResult steering = LoadAISteeringFile(assetsDir + "/scene/steering.json");
  if (!steering.settings) {
    error = steering.error;
    return false;
  }
  out.steering = *steering.settings;
  const std::string namesPath = assetsDir + "/text/nickNames.txt";
  if (!ReadText(namesPath, out.nickNames)) {
    error = fmt::format("{}: cannot be read", namesPath);
    return false;
  }
  // The validator returns its complaint, so an empty string means success and also clears any old
  // text in error.
  error = ValidateNickNames(out.nickNames, namesPath);
  return error.empty();
}

}  // namespace vorple::app
