#pragma once
// Assembles the match scene: the tuning values, the screens and their
// switcher, the skin catalogue, the physics world with the layer matrix, the
// camera with its edge boxes, the pellet and marker pools, the director with
// the three arena backdrops, and the roster (child 0 the player, then the AI
// snakes), every snake built from the same object layout; the match screen's
// controls and notices; the desktop controls (and the bot when asked); and
// the loop that starts match after match. Pictures are named after the
// generated art (app/Art.h).
#include <memory>
#include <string>
#include <vector>

#include "arena/AISteeringSettings.h"
#include "match/Values.h"
#include "progression/SkinObject.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
class PhysicsWorld;
}  // namespace engine

namespace vorple {
class GameManager;
class CollectiblePool;
class UIScreenController;
}  // namespace vorple

namespace vorple::app {

class MatchLoop;

struct MatchSceneConfig {
  ValuesSettings settings;
  AISteeringSettings steering;  // every AI snake's decision set-up
  std::string nickNames;  // text of the nickname resource
  int skinCount = 8;      // entries of the generated skin catalogue
  bool bot = false;       // a bot steers the player's snake
  bool newcomer = false;  // with bot: the newcomer's rule instead of the simple bot
  bool autoStart = true;  // start a match at once and the next after each death
};

class MatchScene {
 public:
  // Builds every object into `scene`; nothing runs until the scene steps.
  MatchScene(engine::Scene& scene, const MatchSceneConfig& config);
  ~MatchScene();
  MatchScene(const MatchScene&) = delete;
  MatchScene& operator=(const MatchScene&) = delete;

  engine::Scene& GetScene() const { return scene_; }
  engine::PhysicsWorld& Physics() const { return *physics_; }
  engine::Camera& GetCamera() const { return *camera_; }
  const MatchLoop& Loop() const { return *loop_; }

 private:
  void BuildSnake(engine::SceneObject& container, int index, const AISteeringSettings& steering);
  static void DressSkins(std::vector<SkinObject>& skins);

  engine::Scene& scene_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  engine::Camera* camera_ = nullptr;
  MatchLoop* loop_ = nullptr;
};

// Loads the tuning values, the AI steering set-up and the nickname list from an assets folder. On bad
// data returns false with a message naming the file and the field.
bool LoadMatchConfig(const std::string& assetsDir, MatchSceneConfig& out, std::string& error);

}  // namespace vorple::app
