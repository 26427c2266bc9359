#pragma once
// Draws DrawLists with an SDL_Renderer: triangles through SDL_RenderGeometry
// (the vertex buffer is handed over as it is), text through SdlText, clip
// rectangles as the renderer's clip. Textures are uploaded from the
// TextureStore on first use and again when an entry's revision changes.
//
// On a software renderer (the offscreen surface, or a window without a GPU)
// the frame is drawn by our SoftwareRasterizer into an image instead, and
// Flush copies it to the renderer: SDL's own software triangles cost about
// fifty times more per frame of the game. The same class serves the window
// and the offscreen surface.
#include <cstdint>
#include <memory>
#include <string>
#include <map>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/SdlText.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SdlRenderer {
 public:
  // Does not own the SDL_Renderer.
  SdlRenderer(SDL_Renderer* renderer, const TextureStore& textures, std::string fontPath = {});
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Pixel size of what is drawn (the window's drawable size, high-DPI
  // included).
  void OutputSize(int& width, int& height) const;
  void Clear(Color background);
  void Draw(const DrawList& list);
  // The drawn frame as RGBA (before Present on a window).
  Image ReadBack() const;
  // Hands a software-drawn frame to the SDL renderer; call before Present.
  void Flush();
  bool Software() const { return software_; }
  // The software-drawn frame itself (no copy); null on a GPU renderer.
  const Image* SoftwareFrame() const { return software_ ? &frame_ : nullptr; }
  // Texture filtering of the software path (bilinear unless set).
  void SetSoftwareFilter(SoftwareRasterizer::Filter filter) { raster_.SetFilter(filter); }

  SdlText& Text() { return text_; }
  const TextMeasure& Measure() const { return text_; }
  SDL_Renderer* Native() const { return renderer_; }

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t revision = 0;
  };
  SDL_Texture* TextureFor(std::string_view name);

  SDL_Renderer* renderer_;
  const TextureStore& textures_;
  SdlText text_;
  std::map<std::string, Uploaded, std::less<>> uploaded_;
  bool software_ = false;
  SoftwareRasterizer raster_;
  Image frame_;
  bool frameDirty_ = false;
  SDL_Texture* frameTexture_ = nullptr;
  int frameTextureW_ = 0, frameTextureH_ = 0;
  std::string missingWarned_;
};

}  // namespace engine::sdl
