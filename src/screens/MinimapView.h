#pragma once
// Lays out the minimap in the top-left corner of the match screen: a tab
// that names its key, and under it the map square with its bands and dots.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace vorple {

class Minimap;

Minimap& BuildMinimap(engine::Scene& scene, engine::SceneObject& parent);

}  // namespace vorple
