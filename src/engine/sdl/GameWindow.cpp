#include "engine/sdl/GameWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"

namespace engine::sdl {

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

}  // namespace

GameWindow::GameWindow(const TextureStore& textures) : textures_(textures) {}

GameWindow::~GameWindow() {
  renderer_.reset();
  if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (native_) SDL_DestroyRenderer(native_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const WindowOptions& o, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = fmt::format("{}: {}", what, SDL_GetError());
    return false;
  };
  // Touches arrive as touches; without this SDL would also report each one
  // as a mouse click and the UI would see two pointers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
  videoStarted_ = true;
  // A machine without gamepad support still plays with keys and the mouse.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) return fail("cannot open the window");
  SDL_SetWindowMinimumSize(window_, 480, 270);
  fullscreen_ = o.fullscreen;
  native_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!native_) {
    Log::Warning("Window: no accelerated renderer ({}); drawing in software", SDL_GetError());
    native_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!native_) return fail("cannot make a renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(native_, &info) == 0) Log::Info("Window: renderer {}", info.name);
  renderer_ = std::make_unique<SdlRenderer>(native_, textures_, o.fontPath);
  // A window drawn in software needs the frame rate more than smooth
  // texture filtering.
  renderer_->SetSoftwareFilter(SoftwareRasterizer::Filter::Nearest);
  pacer_ = FramePacer(o.frameCap, o.maxDelta);
  return true;
}

void GameWindow::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Vec2 GameWindow::ToPixels(float x, float y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  renderer_->OutputSize(pw, ph);
  const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {x * sx, y * sy};
}

void GameWindow::SetPaused(bool paused, WindowClient& client) {
  if (paused == paused_) return;
  paused_ = paused;
  client.Paused(paused);
  if (!paused) pacer_.Reset();
}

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
      if (!pad_ && SDL_IsGameController(e.cdevice.which)) {
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (pad) {
          pad_ = pad;
          padInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          if (input) input->GamepadConnected(true);
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padInstance_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
        pad_ = nullptr;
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
      const Vec2 p{e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)};
      const long long finger = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        const int id = nextFinger_++;
        fingers_[finger] = id;
        input->PointerDown(id, p);
        break;
      }
      auto it = fingers_.find(finger);
      if (it == fingers_.end()) break;
      if (e.type == SDL_FINGERMOTION) {
        input->PointerMove(it->second, p);
      } else {
        input->PointerUp(it->second, p);
        fingers_.erase(it);
        if (fingers_.empty()) nextFinger_ = 1;
      }
      break;
    }
    default: break;
  }
}

void GameWindow::Run(WindowClient& client, InputSink* input) {
  if (!renderer_) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  quit_ = false;
  pacer_.Reset();
  while (!quit_) {
    const double frameStart = now();
    SDL_Event e;
    if (paused_) {
      // Minimised: sleep on the event queue instead of spinning.
      if (SDL_WaitEventTimeout(&e, 250)) Handle(e, client, input);
      while (SDL_PollEvent(&e)) Handle(e, client, input);
      continue;
    }
    while (SDL_PollEvent(&e)) Handle(e, client, input);
    if (quit_ || paused_) continue;
    const float dt = pacer_.Tick(frameStart);
    client.Frame(dt, *renderer_);
    renderer_->Flush();
    SDL_RenderPresent(native_);
    const double wait = pacer_.WaitBeforeNext(frameStart, now());
    if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
}

}  // namespace engine::sdl
