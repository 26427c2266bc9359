/*
 * Opens the game's SDL window and renderer, turns SDL events into calls on an input sink, and
 * drives a client's frames until the window is asked to close. Open starts SDL's subsystems, fits
 * the wanted placement to the displays and builds the renderer; Run then loops, passing events
 * through Handle, timing each frame with the pacer, letting the client draw, and presenting. Run
 * does nothing unless Open got as far as making the renderer. Pause and fullscreen state are
 * shared: Handle changes them, and Run and Placement act on them.
 */
#include "engine/sdl/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine::sdl {

// Takes keycodes, which follow the keyboard layout, not physical key positions. Both Shift keys
// share one value, as do Return and keypad Enter, so the sink cannot tell them apart. Unlisted
// keys become Unknown and are still passed on by Handle.
Key ToKey(int k) {
  switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_F1: return Key::F1;
    case SDLK_F11: return Key::F11;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
    case SDLK_m: return Key::M;
    case SDLK_F12: return Key::F12;
    case SDLK_F9: return Key::F9;
    case SDLK_F10: return Key::F10;
    case SDLK_q: return Key::Q;
    case SDLK_e: return Key::E;
    default: return Key::Unknown;
  }
}

namespace {

// False means the button has no counterpart and `out` was left unwritten, so a caller must test
// the result before reading it.
bool ToPadButton(int b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

bool ToPadAxis(int a, GamepadAxis& out) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::TriggerLeft; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::TriggerRight; return true;
    default: return false;
  }
}

// Used twice: to fit a remembered placement and as the limit SDL enforces while the user resizes.
constexpr int kMinWidth = 480, kMinHeight = 270;

// A remembered placement made to fit the displays there are now: no smaller
// than the minimum, no larger than the largest display, and centred when
// its title bar would land off every display (a monitor since unplugged).
WindowPlacement FitPlacement(WindowPlacement p) {
  // These stay 0 when no display's bounds can be read; the upper limit is then skipped and the
  // window is centred.
  int maxW = 0, maxH = 0;
  bool onScreen = false;
  for (int i = 0; i < Sdl().SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b{};
    if (Sdl().SDL_GetDisplayBounds(i, &b) != 0) continue;
    maxW = std::max(maxW, b.w);
    maxH = std::max(maxH, b.h);
    // Probes a point inside the title bar: 16 down, and half the width in but at most 100. With x
    // = 50 and width 1280 that is 50 + 200 / 2 = 150; with width 120 it would be 110.
    const int cx = p.x + std::min(p.width, 200) / 2, cy = p.y + 16;
    if (cx >= b.x && cx < b.x + b.w && cy >= b.y && cy < b.y + b.h) onScreen = true;
  }
  // The minimum is applied before the display limit, so the display wins on a clash: a width of
  // 300 is raised to 480, then cut to 400 if the widest display has 400.
  p.width = std::max(p.width, kMinWidth);
  p.height = std::max(p.height, kMinHeight);
  if (maxW > 0) p.width = std::min(p.width, maxW);
  if (maxH > 0) p.height = std::min(p.height, maxH);
  if (!onScreen) p.x = p.y = WindowPlacement::kCentered;
  return p;
}

// The display a placement's title bar is on (the first when none).
int DisplayOf(const WindowPlacement& p) {
  for (int i = 0; i < Sdl().SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b{};
    if (Sdl().SDL_GetDisplayBounds(i, &b) == 0 && p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h) return i;
  }
  // Index 0 is also returned when bounds cannot be read, so Open checks the bounds call again
  // before using them.
  return 0;
}

}  // namespace

// No SDL call is made here; Open does all the starting.
GameWindow::GameWindow(const TextureStore& textures) : textures_(textures) {}

// Releases in dependency order: the wrapper before the native renderer it was built on, that
// before its window, and the gamepad before its subsystem. Each step tests its own handle or flag,
// so an Open that stopped halfway is undone just as far as it got.
GameWindow::~GameWindow() {
  renderer_.reset();
  if (pad_) Sdl().SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
  if (padsStarted_) Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (native_) Sdl().SDL_DestroyRenderer(native_);
  if (window_) Sdl().SDL_DestroyWindow(window_);
  if (videoStarted_) Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false with the reason in `error`, which may be null. Failure paths release nothing
// themselves; what was started stays in the members for the destructor.
bool GameWindow::Open(const WindowOptions& o, std::string* error) {
  if (!SdlLibrary::Get()) {  // logged by the loader
    if (error) *error = "SDL could not be loaded";
    return false;
  }
  // Reads SDL's last error text, so call it straight after the failing SDL call, before another
  // one replaces that text.
  auto fail = [&](const char* what) {
    if (error) *error = fmt::format("{}: {}", what, Sdl().SDL_GetError());
    return false;
  };
  // Touches arrive as touches; without this SDL would also report each one
  // as a mouse click and the UI would see two pointers.
  Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before the renderer makes
  // its textures.
  Sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driverAsked = asked && *asked;
  const bool displayNamed = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
                            (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
  // Stops before SDL can choose a driver by itself. A set DISPLAY or WAYLAND_DISPLAY lets it go
  // on, and so does a driver named in SDL_VIDEODRIVER; an empty variable counts as unset.
  if (!driverAsked && !displayNamed) {
    noDisplay_ = true;
    if (error) *error = "no display";
    return false;
  }
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // A failed start counts as a missing display only when SDL chose the driver; a driver named by
    // the user that fails is an ordinary error.
    noDisplay_ = !driverAsked;
    return fail("cannot start the video system");
  }
  // Set before the checks below, so their early returns still get the video system shut down by
  // the destructor.
  videoStarted_ = true;
  // A driver that shows nothing is for tests that ask for it, never a
  // fallback: a game nobody can see would run until killed.
  const std::string driver = Sdl().SDL_GetCurrentVideoDriver() ? Sdl().SDL_GetCurrentVideoDriver() : "";
  if (!driverAsked && (driver == "dummy" || driver == "offscreen" || driver == "evdev")) {
    noDisplay_ = true;
    if (error) *error = "no display";
    return false;
  }
  // A machine without gamepad support still plays with keys and the mouse.
  padsStarted_ = Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // High DPI lets the drawable have more pixels than the window has units, which is why pointer
  // positions go through ToPixels.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const WindowPlacement place = FitPlacement({o.x, o.y, o.width, o.height, o.fullscreen});
  int x = place.x == WindowPlacement::kCentered ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.x;
  int y = place.y == WindowPlacement::kCentered ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.y;
  int w = place.width, h = place.height;
  SDL_Rect display{};
  // A fullscreen start is made at the display's bounds at once: moving a
  // window that is not yet shown is not honoured everywhere.
  if (o.fullscreen && Sdl().SDL_GetDisplayBounds(DisplayOf(place), &display) == 0) {
    x = display.x;
    y = display.y;
    w = display.w;
    h = display.h;
  }
  window_ = Sdl().SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
  if (!window_) return fail("cannot open the window");
  Sdl().SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  // Keeps the fitted placement, not the display bounds used above, so a fullscreen start still has
  // a window size to go back to.
  windowed_ = place;
  windowed_.fullscreen = false;
  if (o.fullscreen) {
    // SetFullscreen would not do here: it first saves the current position and size, by now the
    // display's bounds, over windowed_.
    Sdl().SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreen_ = true;
  }
  native_ = Sdl().SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!native_) {
    Log::Warning("Window: no accelerated renderer ({}); drawing in software", Sdl().SDL_GetError());
    // Vsync is not asked for on this path, so any frame limit comes from the pacer's wait in Run.
    native_ = Sdl().SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!native_) return fail("cannot make a renderer");
  SDL_RendererInfo info;
  if (Sdl().SDL_GetRendererInfo(native_, &info) == 0) Log::Info("Window: renderer {}", info.name);
  renderer_ = std::make_unique<SdlRenderer>(native_, textures_, o.fontPath);
  // A window drawn in software needs the frame rate more than smooth
  // texture filtering.
  renderer_->SetSoftwareFilter(SoftwareRasterizer::Filter::Nearest);
  pacer_ = FramePacer(o.frameCap, o.maxDelta);
  return true;
}

void GameWindow::ToggleFullscreen() { SetFullscreen(!fullscreen_); }

void GameWindow::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (on) {
    // Must come before fullscreen_ changes: while it is false, Placement asks SDL for the live
    // position and size.
    windowed_ = Placement();
    SDL_Rect display{};
    // SDL answers with a negative index on failure; the first display is used then.
    const int index = std::max(Sdl().SDL_GetWindowDisplayIndex(window_), 0);
    // The window takes the display's bounds first: a window manager then
    // makes it fullscreen, and without one it already covers the display.
    if (Sdl().SDL_GetDisplayBounds(index, &display) == 0) {
      Sdl().SDL_SetWindowPosition(window_, display.x, display.y);
      Sdl().SDL_SetWindowSize(window_, display.w, display.h);
    }
    Sdl().SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // On the way in the window itself was resized to the display's bounds, so the old size and
    // position are put back by hand once fullscreen is off.
    Sdl().SDL_SetWindowFullscreen(window_, 0);
    Sdl().SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    if (windowed_.x != WindowPlacement::kCentered) Sdl().SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    else Sdl().SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  fullscreen_ = on;
}

// In fullscreen this gives the windowed spot plus the flag, so a saved placement restores both. A
// 1280x720 window made fullscreen on a 1920x1080 display still reports 1280x720.
WindowPlacement GameWindow::Placement() const {
  if (!window_) return windowed_;
  if (fullscreen_) {
    WindowPlacement p = windowed_;
    p.fullscreen = true;
    return p;
  }
  WindowPlacement p;
  Sdl().SDL_GetWindowPosition(window_, &p.x, &p.y);
  Sdl().SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

// SDL reports the mouse in window units. With a window 1280 units wide and 2560 pixels of output,
// x = 100 becomes 200. A zero window size gives a scale of 1 instead of a division by zero. Needs
// window_ and renderer_.
Vec2 GameWindow::ToPixels(float x, float y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  Sdl().SDL_GetWindowSize(window_, &ww, &wh);
  renderer_->OutputSize(pw, ph);
  const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {x * sx, y * sy};
}

// Acts only on a change, so several window events meaning the same thing reach the client once.
// Run does not tick the pacer while paused, hence the reset before the next frame is timed.
void GameWindow::SetPaused(bool paused, WindowClient& client) {
  if (paused == paused_) return;
  paused_ = paused;
  client.Paused(paused);
  if (!paused) pacer_.Reset();
}

// `input` may be null: quitting, pausing, the fullscreen keys and tracking the gamepad still work,
// and only the forwarding is dropped.
void GameWindow::Handle(const SDL_Event& e, WindowClient& client, InputSink* input) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true, client);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN)
        SetPaused(false, client);
      break;
    case SDL_KEYDOWN: {
      const auto k = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Only the first press toggles, or holding the key would flip the mode with every repeat.
      // The toggling press is not passed to the sink.
      if (!e.key.repeat && (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))) {
        ToggleFullscreen();
        break;
      }
      if (input) input->KeyDown(ToKey(k), e.key.repeat != 0);
      break;
    }
    case SDL_KEYUP:
      if (input) input->KeyUp(ToKey(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      if (input) input->TextInput(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL marks clicks it made up from touches with this id; dropping them keeps a finger from
      // also acting as the mouse.
      if (input && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input->PointerDown(kMousePointer, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (input && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input->PointerUp(kMousePointer, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (input && e.motion.which != SDL_TOUCH_MOUSEID)
        input->PointerMove(kMousePointer, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      if (input) input->Scroll(e.wheel.preciseY);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // One gamepad at a time: the first one plugged in.
      if (!pad_ && Sdl().SDL_IsGameController(e.cdevice.which)) {
        SDL_GameController* pad = Sdl().SDL_GameControllerOpen(e.cdevice.which);
        if (pad) {
          pad_ = pad;
          // An added event carries a device index, but removal, button and axis events carry an
          // instance id, so the id is fetched now for those comparisons.
          padInstance_ = Sdl().SDL_JoystickInstanceID(Sdl().SDL_GameControllerGetJoystick(pad));
          if (input) input->GamepadConnected(true);
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padInstance_) {
        Sdl().SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
        pad_ = nullptr;
        // No joystick has the id -1, so button and axis events match nothing until another pad is
        // opened.
        padInstance_ = -1;
        if (input) input->GamepadConnected(false);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (input && e.cbutton.which == padInstance_ && ToPadButton(e.cbutton.button, b))
        input->GamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis a;
      if (input && e.caxis.which == padInstance_ && ToPadAxis(e.caxis.axis, a)) {
        // Scales SDL's 16-bit value so that 32767 gives 1. A stick pushed fully up reads about
        // -32767 and ends as +1 after the flip below.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;  // SDL's sticks read y down
        input->GamepadAxis(a, v);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!input) break;
      int pw = 0, ph = 0;
      renderer_->OutputSize(pw, ph);
      // Touch positions come as fractions of the window, so they are scaled by the output size
      // directly: 0.25 across 1920 pixels is 480.
      const Vec2 p{e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)};
      const long long finger = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // Each touch gets a small id of its own in place of SDL's 64-bit one. With fingers 1 and 2
        // down, lifting 1 and touching again gives 3.
        const int id = nextFinger_++;
        fingers_[finger] = id;
        input->PointerDown(id, p);
        break;
      }
      auto it = fingers_.find(finger);
      // A finger whose press was never recorded, such as one that landed while there was no sink,
      // is ignored.
      if (it == fingers_.end()) break;
      if (e.type == SDL_FINGERMOTION) {
        input->PointerMove(it->second, p);
      } else {
        input->PointerUp(it->second, p);
        fingers_.erase(it);
        // Numbering restarts only when no finger is left, so an id in use is never handed out
        // twice.
        if (fingers_.empty()) nextFinger_ = 1;
      }
      break;
    }
    default: break;
  }
}

// Blocks until a quit event arrives. Clearing quit_ at the start lets it be called again after it
// has returned.
void GameWindow::Run(WindowClient& client, InputSink* input) {
  if (!renderer_) return;
  const double frequency = static_cast<double>(Sdl().SDL_GetPerformanceFrequency());
  auto now = [frequency] { return static_cast<double>(Sdl().SDL_GetPerformanceCounter()) / frequency; };
  quit_ = false;
  pacer_.Reset();
  while (!quit_) {
    const double frameStart = now();
    SDL_Event e;
    // Wakes at the first event or after 250 ms, drains the queue, then goes round to test quit_
    // and paused_ again. No frame is timed or drawn here.
    if (paused_) {
      // Minimised: sleep on the event queue instead of spinning.
      if (Sdl().SDL_WaitEventTimeout(&e, 250)) Handle(e, client, input);
      while (Sdl().SDL_PollEvent(&e)) Handle(e, client, input);
      continue;
    }
    while (Sdl().SDL_PollEvent(&e)) Handle(e, client, input);
    // The events just handled may have closed or minimised the window, so the flags are tested
    // again before a frame is drawn.
    if (quit_ || paused_) continue;
    const float dt = pacer_.Tick(frameStart);
    client.Frame(dt, *renderer_);
    renderer_->Flush();
    Sdl().SDL_RenderPresent(native_);
    const double wait = pacer_.WaitBeforeNext(frameStart, now());
    // SDL_Delay takes whole milliseconds, so the wait is cut down: 0.0123 s sleeps 12 ms. Waits of
    // half a millisecond or less are skipped.
    if (wait > 0.0005) Sdl().SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
}

}  // namespace engine::sdl
