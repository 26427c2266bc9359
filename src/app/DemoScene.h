#pragma once
// A stand-in scene for the window and the screenshot until the match scene
// replaces it: the arena floor with its warning and danger bands, snakes of
// the default skins wandering on the grid with their names, and pellets.
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace vorple::app {

struct DemoOptions {
  int snakes = 9;
  int tailPoints = 60;      // the longest snake; others are shorter
  int pellets = 600;
  float arenaHalf = 30.0f;  // safe square is [-arenaHalf, arenaHalf]^2
  float warningBand = 3.0f;
  float dangerBand = 5.0f;
  float spread = 0.0f;      // > 0: snakes and pellets start within this distance of the centre
  bool wander = true;       // snakes move each frame
  bool labels = true;
  engine::Vec2 playerStart{20.0f, 20.5f};  // the first snake's head; the camera starts there
};

// Builds the demo into `scene` and returns its camera.
engine::Camera& BuildDemoScene(engine::Scene& scene, const DemoOptions& options, uint64_t seed);

}  // namespace vorple::app
