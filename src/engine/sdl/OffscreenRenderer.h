#pragma once
// The renderer on a software surface: no display needed. Draws exactly what
// the window would, then reads the frame back for screenshots and tests.
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height, const TextureStore& textures, std::string fontPath = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  SdlRenderer& Renderer() { return *renderer_; }
  Image ReadBack() const { return renderer_ ? renderer_->ReadBack() : Image(); }
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* native_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::sdl
