#pragma once
// The desktop window: resizable, high-DPI aware, fullscreen on F11 and
// Alt+Enter, vsync with a frame cap, the frame delta clamped after a stall.
// Minimising the window pauses the app (the client hears Paused(true) and no
// frames run); restoring it resumes, and the time spent minimised is not
// handed to the game as one long frame. Raw input goes to an InputSink.
//
// Fullscreen covers the window's display and the window itself is sized to
// it, so the drawable size is the real one with or without a window manager
// (without one, a fullscreen request alone leaves the window at its old size
// while SDL reports the display's). Leaving restores the windowed placement.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/FramePacer.h"
#include "engine/core/InputSink.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::sdl {

// Where a window sits when windowed, and whether it is fullscreen.
struct WindowPlacement {
  static constexpr int kCentered = -1000000;
  int x = kCentered, y = kCentered;  // screen units; kCentered: the middle of the first display
  int width = 1280, height = 720;    // screen units (not pixels on high-DPI)
  bool fullscreen = false;
};

struct WindowOptions {
  std::string title = "vorple.io";
  int width = 1280;   // window size in screen units (not pixels on high-DPI)
  int height = 720;
  int x = WindowPlacement::kCentered, y = WindowPlacement::kCentered;
  bool fullscreen = false;
  bool vsync = true;
  int frameCap = 120;      // <= 0: no cap
  float maxDelta = 0.1f;   // seconds; longer frames are clamped
  std::string fontPath;    // empty: SdlText::FindFont()
};

class WindowClient {
 public:
  virtual ~WindowClient() = default;
  // One frame: advance by dt seconds, then draw (clearing first) into the
  // renderer, whose OutputSize is the drawable size in pixels.
  virtual void Frame(float dt, SdlRenderer& renderer) = 0;
  // The app was paused (minimised) or resumed.
  virtual void Paused(bool /*paused*/) {}
};

class GameWindow {
 public:
  explicit GameWindow(const TextureStore& textures);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False (with the reason) when no window can be made. With no display
  // (none named, or SDL fell back to a driver that shows nothing, which was
  // not asked for through SDL_VIDEODRIVER) NoDisplay() is true as well.
  bool Open(const WindowOptions& options, std::string* error);
  bool NoDisplay() const { return noDisplay_; }
  // Runs frames until the window is closed or RequestQuit is called.
  void Run(WindowClient& client, InputSink* input);
  void RequestQuit() { quit_ = true; }
  void ToggleFullscreen();
  // The app's target frame rate (<= 0: uncapped; vsync still applies).
  void SetFrameCap(int fps) { pacer_.SetFrameCap(fps); }
  bool Fullscreen() const { return fullscreen_; }
  // The windowed size and position (the ones to go back to while
  // fullscreen) and the fullscreen state: what a next launch restores.
  WindowPlacement Placement() const;
  SdlRenderer& Renderer() { return *renderer_; }

 private:
  void Handle(const SDL_Event& e, WindowClient& client, InputSink* input);
  Vec2 ToPixels(float windowX, float windowY) const;
  void SetPaused(bool paused, WindowClient& client);
  void SetFullscreen(bool on);

  const TextureStore& textures_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* native_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  FramePacer pacer_;
  std::unordered_map<long long, int> fingers_;  // SDL finger id -> pointer id
  int nextFinger_ = 1;
  bool quit_ = false;
  bool paused_ = false;
  bool fullscreen_ = false;
  WindowPlacement windowed_;  // saved on entering fullscreen
  bool noDisplay_ = false;
  bool videoStarted_ = false;
  bool padsStarted_ = false;
  void* pad_ = nullptr;  // the open SDL_GameController, if any
  int padInstance_ = -1;
};

// SDL key code to engine key (Unknown for keys the game does not use).
Key ToKey(int sdlKeycode);

}  // namespace engine::sdl
