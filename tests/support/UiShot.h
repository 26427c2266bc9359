#pragma once
// A scene's UI drawn by the real offscreen renderer, kept as a PNG in the
// temp folder for a person to look at, and handed back for pixel checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace testing_support {

struct UiShot {
  engine::Image image;  // empty when no renderer could be made
  std::string path;     // where the PNG was kept
};

inline UiShot DrawUiOffscreen(engine::Scene& scene, int width, int height, const std::string& pngName) {
  UiShot shot;
  engine::TextureStore textures;
  engine::sdl::OffscreenRenderer off(width, height, textures);
  if (!off.Ok()) {
    ADD_FAILURE() << "no offscreen renderer";
    return shot;
  }
  engine::DrawList list;
  engine::ui::UiRenderer ui;
  ui.Render(scene, {static_cast<float>(width), static_cast<float>(height)}, off.Renderer().Measure(), list);
  off.Renderer().Clear(engine::Color::Black());
  off.Renderer().Draw(list);
  shot.image = off.ReadBack();
  shot.path = (std::filesystem::temp_directory_path() / pngName).string();
  EXPECT_TRUE(off.SavePng(shot.path)) << shot.path;
  return shot;
}

}  // namespace testing_support
