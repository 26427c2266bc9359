#pragma once
// Assembles the match scene: the tuning values, the screens and their
// switcher, the skin catalogue, the physics world with the layer matrix, the
// camera with its edge boxes, the pellet and marker pools, the director with
// the three arena backdrops, and the roster (child 0 the player, then the AI
// snakes), every snake built from the same object layout.
#include <memory>
#include <string>

#include "arena/AISteeringSettings.h"
#include "match/Values.h"

namespace engine {
class Scene;
class PhysicsWorld;
}  // namespace engine

namespace vorple {
class GameManager;
class CollectiblePool;
class UIScreenController;
}  // namespace vorple

namespace vorple::app {

struct MatchSceneConfig {
  ValuesSettings settings;
  AISteeringSettings steering;  // every AI snake's decision set-up
  std::string nickNames;  // text of the nickname resource
  int skinCount = 8;      // entries of the generated skin catalogue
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

 private:
  void BuildSnake(engine::SceneObject& container, int index, const AISteeringSettings& steering);

  engine::Scene& scene_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
};

// Loads the tuning values, the AI steering set-up and the nickname list from an assets folder. On bad
// data returns false with a message naming the file and the field.
bool LoadMatchConfig(const std::string& assetsDir, MatchSceneConfig& out, std::string& error);

// The assets folder: $VORPLE_ASSETS_DIR, else the source tree's assets/
// beside the build folder, else ./assets.
std::string FindAssetsDir(const char* argv0);

}  // namespace vorple::app
