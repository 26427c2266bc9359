#include "match/MatchScene.h"

#include <fmt/format.h>

#include "TransportLayer/RemoteSettings/RemoteSettingsUtility.h"
#include "arena/AICharacter.h"
#include "arena/AISteeringLoader.h"
#include "arena/AISteeringSetup.h"
#include "arena/CollectiblePool.h"
#include "arena/HitBoxPool.h"
#include "arena/PelletColours.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Application.h"
#include "match/ArtNames.h"
#include "match/DesktopControls.h"
#include "match/DpadFader.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "engine/ui/Canvas.h"
#include "match/MatchLoop.h"
#include "match/NewcomerBot.h"
#include "match/PlayerBot.h"
#include "match/PlayerCharacter.h"
#include "match/SnakeAssembly.h"
#include "match/ValuesLoader.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/CaptureScreenshot.h"
#include "screens/ScreenAssembly.h"
#include "screens/SkinsScreenLayout.h"
#include "screens/SocialPlatformUtilities.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple {
namespace {

// The queries of a frame reach far (the AI's 10- and 12-unit senses, the
// 40-unit check of which snakes run): at 8 units they walk a quarter of the
// cells they would at 4, and a sliding pellet leaves its padded box less
// often. Measured: 4 costs 6% more per match frame, larger cells gain little
// more and nothing at ten times the pellets. Answers do not depend on it.
constexpr float kGridCell = 8.0f;

engine::SpriteRenderer* AddBackdrop(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                    int sortingOrder) {
  engine::SceneObject& o = scene.CreateObject(name, &parent);
  o.layer = GameLayers::Area.Value();
  // The director sizes each square by its half side.
  o.transform.localScale = {2.0f, 2.0f};
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sprite.texture = name;
  sprite.sortingOrder = sortingOrder;
  sprite.tileSize = {art::kArenaTileWorld, art::kArenaTileWorld * art::ArenaTileAspect()};
  return &sprite;
}

}  // namespace

MatchScene::MatchScene(engine::Scene& scene, const MatchSceneConfig& config) : scene_(scene) {
  if (config.physics) {
    physics_ = std::make_unique<engine::PhysicsWorld>(scene);
    // The grid covers the arena out to the danger band and a little beyond,
    // where snakes still move before their countdown ends; the camera's edge
    // boxes and parked objects farther out are found the slow way.
    const float reach = config.settings.dangerSize * 0.5f + 16.0f;
    physics_->SetGrid({-reach, -reach, 2.0f * reach, 2.0f * reach}, kGridCell);
    // Only heads raise contacts, with heads and with tails; pellets, markers,
    // camera edges and the arena are found by queries alone.
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) physics_->SetLayerCollision(a, b, false);
    physics_->SetLayerCollision(GameLayers::Character.Value(), GameLayers::Character.Value(), true);
    physics_->SetLayerCollision(GameLayers::Character.Value(), GameLayers::Tail.Value(), true);
  }

  auto& values = scene.CreateObject("Values").AddComponent<Values>();
  values.settings = config.settings;
  values.nickNamesText = config.nickNames;
  parts_.values = &values;

  auto& utils = scene.CreateObject("Utils").AddComponent<Utils>();
  utils.links = config.socialLinks;
  parts_.utils = &utils;
  SocialPlatformUtilities::SetBoardIds(config.leaderboardIds);
  parts_.capture = &scene.CreateObject("CaptureScreenshot").AddComponent<CaptureScreenshot>();
  parts_.capture->iconDesignWidth = 360;
  parts_.capture->paddingY = 48;
  auto& remote = scene.CreateObject("RemoteSettingsUtility");
  remote.AddComponent<Quillmoor::TransportLayer::RemoteSettingsUtility>()._generalConfig = config.generalConfig;
  auto& store = scene.CreateObject("SkinStore").AddComponent<SkinStoreManager>();
  store.skinObjects = config.skins.skins;
  auto& skinCollection = scene.CreateObject("SkinCollection").AddComponent<SkinCollection>();

  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  parts_.camera = &camera;
  camera.pixelHeight = 1080;
  camera.pixelWidth = static_cast<int>(1080.0f * config.settings.cameraAspect + 0.5f);
  parts_.following = &cameraObject.AddComponent<FollowingCamera>();

  engine::SceneObject& director = scene.CreateObject("GameManager");
  auto& gm = director.AddComponent<GameManager>();
  parts_.director = &gm;
  engine::SceneObject& arena = scene.CreateObject("Arena");
  gm.dangerSprite = AddBackdrop(scene, arena, art::kArenaDanger.data(), -3);
  gm.warningSprite = AddBackdrop(scene, arena, art::kArenaWarning.data(), -2);
  gm.backgroundSprite = AddBackdrop(scene, arena, art::kArenaSafe.data(), -1);
  gm.AdButtonSprites[1].texture = art::kAdButton;
  gm.AdButtonSprites[2].texture = art::kAdButtonGreen;

  auto& pellets = scene.CreateObject("CollectiblePool").AddComponent<CollectiblePool>();
  parts_.pellets = &pellets;
  // Pellets start out as the last skin's food: its sprite name is as long as
  // any skin's, so a drop's sprite is copied in without growing the name.
  if (!store.skinObjects.empty()) pellets.collectibleTemplate.sprite = store.skinObjects.back().skinSprites.collectibleSprite;
  parts_.markers = &scene.CreateObject("HitBoxPool").AddComponent<HitBoxPool>();

  engine::SceneObject& container = scene.CreateObject("Characters");
  gm.charactersContainer = &container;
  parts_.roster = &container;
  const int aiCount = config.settings.aiCharacterCount;
  for (int i = 0; i <= aiCount; ++i) BuildSnake(container, i, config.steering);
  gm.player = container.Child(0)->Child(0)->GetComponent<Character>();
  parts_.player = static_cast<PlayerCharacter*>(gm.player);
  for (int i = 1; i <= aiCount; ++i) parts_.ai.push_back(container.Child(i)->Child(0)->GetComponent<AICharacter>());
  parts_.following->target = &gm.player->Object();

  const ScreenSet screens = BuildScreens(scene, &utils);
  values.uiCanvas = screens.controller->Object().GetComponent<engine::ui::Canvas>();
  parts_.screens = screens.controller;
  parts_.ratePopup = screens.ratePopup;
  parts_.screensLeaderboard = screens.leaderboardPanel;
  parts_.screensAchievements = screens.achievementsPanel;
  parts_.hud = screens.hud;
  PlayerCharacter* player = parts_.player;
  player->touchPad = screens.hud.touchPad;
  BuildSkinsScreen(scene, *screens.controller->skinsScreen, skinCollection, config.skins.pages);

  engine::SceneObject& controls = scene.CreateObject("PlayerControls");
  auto& desktop = controls.AddComponent<DesktopControls>();
  desktop.player = player;
  auto& fader = controls.AddComponent<DpadFader>();
  fader.controls = &desktop;
  fader.groups = screens.hud.controlGroups;
  if (config.bot && config.newcomer) controls.AddComponent<NewcomerBot>().player = player;
  else if (config.bot) controls.AddComponent<PlayerBot>().player = player;
  parts_.loop = &scene.CreateObject("MatchLoop").AddComponent<MatchLoop>();
  if (config.dressPellets) scene.CreateObject("PelletColours").AddComponent<PelletColours>();
  parts_.loop->autoStart = config.autoStart;
  parts_.loop->takeOffers = config.takeOffers;
}

MatchScene::~MatchScene() = default;

void MatchScene::BuildSnake(engine::SceneObject& container, int index, const AISteeringSettings& steering) {
  engine::SceneObject& root = scene_.CreateObject(fmt::format("Snake{}", index), &container);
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
  using Quillmoor::TransportLayer::GeneralGameConfig;
  auto general = GeneralGameConfig::Load(assetsDir + "/scene/general_game_config.json",
                                         Quillmoor::TransportLayer::RemoteSettingsConfig{}.passphrase);
  if (!general.settings) {
    error = general.error;
    return false;
  }
  out.generalConfig = std::move(*general.settings);
  // The store address ends with the build's package identifier.
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  const std::string packageId(app ? app->Identifier() : engine::ApplicationSettings{}.identifier);
  auto social = LoadSocialLinksFile(assetsDir + "/scene/social.json", packageId);
  if (!social.settings) {
    error = social.error;
    return false;
  }
  out.socialLinks = std::move(*social.settings);
  auto boards = LoadLeaderboardIdsFile(assetsDir + "/scene/leaderboards.json");
  if (!boards.settings) {
    error = boards.error;
    return false;
  }
  out.leaderboardIds = std::move(*boards.settings);
  const std::string namesPath = assetsDir + "/text/nickNames.txt";
  error = LoadNickNamesFile(namesPath, out.nickNames);
  if (!error.empty()) return false;
  engine::DataFileResult<SkinCatalogue> skins = LoadSkinCatalogueFile(assetsDir + "/scene/skins.json");
  if (!skins.settings) {
    error = skins.error;
    return false;
  }
  out.skins = std::move(*skins.settings);
  return true;
}

}  // namespace vorple
