/*
 * Builds a chain of a pixel surface, SDL's software renderer over it and an SdlRenderer over that,
 * then saves the drawn frame as a PNG. A step that fails ends the constructor with the later links
 * null, so a non-null renderer_ proves the whole chain was made.
 */
#include "engine/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/Png.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height, const TextureStore& textures, std::string fontPath)
    : width_(width), height_(height) {
  if (!SdlLibrary::Get()) return;  // logged by the loader; nothing is drawn
  surface_ = Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error("Render: cannot make a {}x{} surface: {}", width, height, Sdl().SDL_GetError());
    return;
  }
  native_ = Sdl().SDL_CreateSoftwareRenderer(surface_);
  if (!native_) {
    Log::Error("Render: cannot make the software renderer: {}", Sdl().SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(native_, textures, std::move(fontPath));
}

OffscreenRenderer::~OffscreenRenderer() {
  // Torn down in reverse order of creation: the SdlRenderer still destroys its textures through
  // native_, and native_ draws into surface_.
  renderer_.reset();
  if (native_) Sdl().SDL_DestroyRenderer(native_);
  if (surface_) Sdl().SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  if (!renderer_) {
    if (error) *error = "no renderer";
    return false;
  }
  return png::WriteFile(ReadBack(), path, error);
}

}  // namespace engine::sdl
