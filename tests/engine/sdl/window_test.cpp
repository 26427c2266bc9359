// The window on SDL's dummy video driver: frames run, minimising pauses the
// app (no frames, Paused(true)) and restoring resumes it without one long
// frame, F11 and Alt+Enter toggle fullscreen, and keys and the mouse reach
// the input sink in drawn pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/sdl/GameWindow.h"

using namespace engine;

namespace {

struct Recorder : InputSink {
  std::vector<Key> down;
  std::vector<Vec2> pointerDowns;
  void KeyDown(Key key, bool) override { down.push_back(key); }
  void PointerDown(int id, Vec2 p) override {
    EXPECT_EQ(id, kMousePointer);
    pointerDowns.push_back(p);
  }
};

void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// Scripted: each frame may push events for the next one.
struct Script : sdl::WindowClient {
  sdl::GameWindow* window = nullptr;
  std::vector<float> deltas;
  std::vector<bool> pauses;
  int frames = 0;
  void Frame(float dt, sdl::SdlRenderer& renderer) override {
    deltas.push_back(dt);
    renderer.Clear(Color::Black());
    ++frames;
    if (frames == 2) {
      PushKey(SDLK_F11);
      PushKey(SDLK_RETURN, KMOD_LALT);
      PushKey(SDLK_LEFT);
      SDL_Event click{};
      click.type = SDL_MOUSEBUTTONDOWN;
      click.button.button = SDL_BUTTON_LEFT;
      click.button.x = 100;
      click.button.y = 50;
      SDL_PushEvent(&click);
    }
    if (frames == 3) {
      PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
      PushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // seen while paused
    }
    if (frames == 5) window->RequestQuit();
  }
  void Paused(bool paused) override { pauses.push_back(paused); }
};

}  // namespace

TEST(GameWindow, FramesPauseResumeFullscreenAndInput) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  TextureStore textures;
  sdl::GameWindow window(textures);
  std::string error;
  sdl::WindowOptions options;
  options.width = 320;
  options.height = 180;
  options.vsync = false;
  options.frameCap = 0;
  if (!window.Open(options, &error)) GTEST_SKIP() << "no window possible here: " << error;
  Script script;
  script.window = &window;
  Recorder input;
  window.Run(script, &input);

  EXPECT_EQ(script.frames, 5);
  EXPECT_EQ(script.pauses, (std::vector<bool>{true, false}));
  ASSERT_EQ(script.deltas.size(), 5u);
  EXPECT_FLOAT_EQ(script.deltas[0], 0.0f);
  EXPECT_FLOAT_EQ(script.deltas[3], 0.0f);  // the first frame after the pause starts the clock again
  for (float d : script.deltas) EXPECT_LE(d, options.maxDelta);
  EXPECT_FALSE(window.Fullscreen());  // toggled twice: F11, then Alt+Enter
  EXPECT_EQ(input.down, (std::vector<Key>{Key::Left}));  // the toggles are not game keys
  ASSERT_EQ(input.pointerDowns.size(), 1u);
  // The dummy display has no high-DPI scaling: drawn pixels are window units.
  EXPECT_NEAR(input.pointerDowns[0].x, 100.0f, 0.5f);
  EXPECT_NEAR(input.pointerDowns[0].y, 50.0f, 0.5f);
}
