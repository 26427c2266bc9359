#pragma once
// SDL and SDL_ttf, loaded by their sonames when a window, an offscreen frame
// or a text picture first needs them rather than linked: SDL and the audio,
// X11, Wayland and D-Bus libraries under it take some megabytes of memory at
// start-up, which a headless run should not pay. Only the calls this folder
// makes are looked up (the lists below); a call site reaches them through
// Sdl(), after an entry point found Get() non-null. A library that cannot be
// loaded, or lacks a call, is logged once, and the window, the offscreen
// frame and the text then fail as they do without a display or a font.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl {

// Every SDL call of engine/sdl. A call added there is added here.
#define VORPLE_SDL_CALLS(X) \
  X(SDL_ConvertSurfaceFormat) \
  X(SDL_CreateRGBSurfaceWithFormat) \
  X(SDL_CreateRenderer) \
  X(SDL_CreateSoftwareRenderer) \
  X(SDL_CreateTexture) \
  X(SDL_CreateTextureFromSurface) \
  X(SDL_CreateWindow) \
  X(SDL_Delay) \
  X(SDL_DestroyRenderer) \
  X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) \
  X(SDL_FreeSurface) \
  X(SDL_GameControllerClose) \
  X(SDL_GameControllerGetJoystick) \
  X(SDL_GameControllerOpen) \
  X(SDL_GetCurrentVideoDriver) \
  X(SDL_GetDisplayBounds) \
  X(SDL_GetError) \
  X(SDL_GetNumVideoDisplays) \
  X(SDL_GetPerformanceCounter) \
  X(SDL_GetPerformanceFrequency) \
  X(SDL_GetRendererInfo) \
  X(SDL_GetRendererOutputSize) \
  X(SDL_GetWindowDisplayIndex) \
  X(SDL_GetWindowPosition) \
  X(SDL_GetWindowSize) \
  X(SDL_InitSubSystem) \
  X(SDL_IsGameController) \
  X(SDL_JoystickInstanceID) \
  X(SDL_PollEvent) \
  X(SDL_QuitSubSystem) \
  X(SDL_RenderClear) \
  X(SDL_RenderCopy) \
  X(SDL_RenderCopyF) \
  X(SDL_RenderGeometry) \
  X(SDL_RenderPresent) \
  X(SDL_RenderReadPixels) \
  X(SDL_RenderSetClipRect) \
  X(SDL_SetHint) \
  X(SDL_SetRenderDrawBlendMode) \
  X(SDL_SetRenderDrawColor) \
  X(SDL_SetTextureAlphaMod) \
  X(SDL_SetTextureBlendMode) \
  X(SDL_SetTextureColorMod) \
  X(SDL_SetTextureScaleMode) \
  X(SDL_SetWindowFullscreen) \
  X(SDL_SetWindowMinimumSize) \
  X(SDL_SetWindowPosition) \
  X(SDL_SetWindowSize) \
  X(SDL_UpdateTexture) \
  X(SDL_WaitEventTimeout)

// Every SDL_ttf call (TTF_GetError is SDL_GetError).
#define VORPLE_TTF_CALLS(X) \
  X(TTF_CloseFont) \
  X(TTF_FontLineSkip) \
  X(TTF_GlyphMetrics32) \
  X(TTF_Init) \
  X(TTF_OpenFont) \
  X(TTF_Quit) \
  X(TTF_RenderGlyph32_Blended) \
  X(TTF_RenderUTF8_Blended) \
  X(TTF_SetFontHinting) \
  X(TTF_WasInit)

struct SdlLibrary {
  // The sonames loaded (the ABI the headers describe).
  static constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";
  static constexpr const char* kTtfSoname = "libSDL2_ttf-2.0.so.0";

#define VORPLE_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  VORPLE_SDL_CALLS(VORPLE_SDL_MEMBER)
  VORPLE_TTF_CALLS(VORPLE_SDL_MEMBER)
#undef VORPLE_SDL_MEMBER

  // The process's SDL, loaded on the first call; null (logged once) when it
  // cannot be.
  static const SdlLibrary* Get();
  // Loads the two libraries by the given names and looks every call up;
  // null, with an error line naming the library and what failed, when it
  // cannot. The libraries stay loaded for the process's life.
  static std::unique_ptr<const SdlLibrary> Load(const char* sdlSoname, const char* ttfSoname);
};

// The loaded library, for code past an entry point that checked Get().
inline const SdlLibrary& Sdl() { return *SdlLibrary::Get(); }

}  // namespace engine::sdl
