/*
 * Copies part of the current frame into an image, from the renderer's in-memory frame when it has
 * one and through SDL otherwise. Pictures unrelated to the frame go through a separate rasterizer.
 */
#include "engine/sdl/SdlFrameCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine::sdl {

SdlFrameCapture::SdlFrameCapture(SdlRenderer& renderer, TextureStore& textures)
    : renderer_(&renderer), textures_(textures) {}

SdlFrameCapture::~SdlFrameCapture() = default;

void SdlFrameCapture::FrameSize(int& width, int& height) const { renderer_->OutputSize(width, height); }

bool SdlFrameCapture::ReadFrame(PixelRect area, Image& out) {
  int w = 0, h = 0;
  FrameSize(w, h);
  // The area must lie wholly inside the frame and is not trimmed to fit: in a 640 wide frame, x
  // 600 with width 41 reaches 641 and fails.
  if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x + area.width > w ||
      area.y + area.height > h)
    return false;
  if (out.Width() != area.width || out.Height() != area.height) out = Image(area.width, area.height);
  if (const Image* frame = renderer_->SoftwareFrame()) {
    // The in-memory frame can differ in size from the output just checked, so the copy needs its
    // own bounds test.
    if (frame->Width() < area.x + area.width || frame->Height() < area.y + area.height) return false;
    // Copied row by row because the two images differ in stride: for an area at (10, 20) in a 100
    // wide frame, the first row starts at pixel 20 * 100 + 10 = 2010.
    for (int y = 0; y < area.height; ++y)
      std::memcpy(out.Data() + static_cast<size_t>(y) * area.width,
                  frame->Data() + static_cast<size_t>(area.y + y) * frame->Width() + area.x,
                  static_cast<size_t>(area.width) * sizeof(Pixel));
    return true;
  }
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  if (Sdl().SDL_RenderReadPixels(renderer_->Native(), &rect, SDL_PIXELFORMAT_RGBA32, out.Data(), area.width * 4) != 0) {
    Log::Warning("Render: read-back failed: {}", Sdl().SDL_GetError());
    return false;
  }
  return true;
}

bool SdlFrameCapture::RenderToImage(const DrawList& list, int width, int height, Image& out) {
  if (width <= 0 || height <= 0) return false;
  if (!raster_) raster_ = std::make_unique<SoftwareRasterizer>(textures_, 1);
  out = Image(width, height);
  raster_->Draw(list, out);
  return true;
}

}  // namespace engine::sdl
