#pragma once
// Assembles the match scene: the tuning values, the skin catalogue, the
// physics world with the layer matrix, the camera with its edge boxes, the
// pellet and marker pools, the director with the three arena backdrops, the
// roster (child 0 the player, then the AI snakes), every snake built from the
// same object layout; the screens with the match screen's controls and
// notices; the desktop controls (and the bot when asked); and the loop that
// starts match after match. The program, the tests and the benchmarks all
// build their match through here; pictures are named from match/ArtNames.h
// and the program adds the art and the backends.
#include <memory>
#include <string>
#include <vector>

#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "TransportLayer/TransportLayerConfigs.h"
#include "arena/AISteeringSettings.h"
#include "match/Values.h"
#include "progression/SkinCatalogue.h"
#include "screens/LeaderboardIds.h"
#include "screens/MatchHud.h"
#include "screens/SocialLinks.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
class PhysicsWorld;
}  // namespace engine

namespace vorple {

class AICharacter;
class CollectiblePool;
class FollowingCamera;
class GameManager;
class HitBoxPool;
class MatchLoop;
class PlayerCharacter;
class UIScreenController;
class RatePopup;
class AchievementsPanel;
class LeaderboardPanel;
class Utils;
class CaptureScreenshot;

struct MatchSceneConfig {
  ValuesSettings settings;      // settings.aiCharacterCount sizes the roster
  AISteeringSettings steering;  // every AI snake's decision set-up
  std::string nickNames;  // text of the nickname resource
  SkinCatalogue skins;    // the skin catalogue and the skins screen's pages
  bool bot = false;       // a bot steers the player's snake
  bool newcomer = false;  // with bot: the newcomer's rule instead of the simple bot
  bool autoStart = true;  // start a match at once and the next after each death
  bool takeOffers = false;  // with autoStart: the revive and longer-start offers are taken, not declined
  bool dressPellets = true;  // the first stock wears every pellet colour (draws on the scene's random)
  bool physics = true;    // a physics world steps the bodies and raises the heads' contacts
  SocialLinks socialLinks;         // store and social-page addresses
  LeaderboardIds leaderboardIds;   // game-services boards
  // The game config asset (the interstitial cadence) until a remote value decodes.
  Quillmoor::TransportLayer::GeneralGameConfig generalConfig{
      Quillmoor::TransportLayer::RemoteSettingsConfig{}.passphrase};
};

// What the assembly built, for whoever drives or inspects the scene.
struct MatchParts {
  Values* values = nullptr;
  GameManager* director = nullptr;
  CollectiblePool* pellets = nullptr;
  HitBoxPool* markers = nullptr;
  engine::Camera* camera = nullptr;
  FollowingCamera* following = nullptr;
  UIScreenController* screens = nullptr;
  MatchHud hud;
  RatePopup* ratePopup = nullptr;
  LeaderboardPanel* screensLeaderboard = nullptr;  // the desktop's leaderboard view
  AchievementsPanel* screensAchievements = nullptr;  // the desktop's achievements view
  Utils* utils = nullptr;
  CaptureScreenshot* capture = nullptr;
  engine::SceneObject* roster = nullptr;  // the characters' container
  PlayerCharacter* player = nullptr;
  std::vector<AICharacter*> ai;
  MatchLoop* loop = nullptr;
};

class MatchScene {
 public:
  // Builds every object into `scene`; nothing runs until the scene steps.
  MatchScene(engine::Scene& scene, const MatchSceneConfig& config);
  ~MatchScene();
  MatchScene(const MatchScene&) = delete;
  MatchScene& operator=(const MatchScene&) = delete;

  engine::Scene& GetScene() const { return scene_; }
  // Null when the config asked for no physics.
  engine::PhysicsWorld* Physics() const { return physics_.get(); }
  engine::Camera& GetCamera() const { return *parts_.camera; }
  const MatchLoop& Loop() const { return *parts_.loop; }
  const MatchParts& Parts() const { return parts_; }

 private:
  void BuildSnake(engine::SceneObject& container, int index, const AISteeringSettings& steering);

  engine::Scene& scene_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  MatchParts parts_;
};

// Loads the tuning values, the AI steering set-up, the nickname list and the skin catalogue from an assets folder. On bad
// data returns false with a message naming the file and the field.
bool LoadMatchConfig(const std::string& assetsDir, MatchSceneConfig& out, std::string& error);

}  // namespace vorple
