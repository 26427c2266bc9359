#pragma once
// The match scene the picture tests draw: the shipped data and generated art,
// no AI snakes, nothing started, stepped at a fixed 1/60 s. The fixture owns
// the services, the scene and the textures, so their order of destruction
// stays its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/Art.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/TextureStore.h"
#include "match/MatchScene.h"

namespace testing_support {

inline std::unique_ptr<vorple::MatchScene> MakeShotMatch(engine::Scene& scene, engine::TextureStore& textures,
                                                         const std::function<void(vorple::MatchSceneConfig&)>& configure = {}) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  vorple::MatchSceneConfig config;
  std::string error;
  if (!vorple::LoadMatchConfig(VORPLE_SOURCE_DIR "/assets", config, error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  config.settings.aiCharacterCount = 0;
  config.autoStart = false;
  config.dressPellets = false;
  vorple::app::AddGeneratedArt(textures, {}, &config.skins.looks);
  if (configure) configure(config);
  return std::make_unique<vorple::MatchScene>(scene, config);
}

inline void StepShot(engine::Input& input, engine::Scene& scene, int frames = 1) {
  for (int i = 0; i < frames; ++i) {
    input.BeginFrame();
    scene.Step(1.0f / 60.0f);
  }
}

}  // namespace testing_support
