#pragma once
// Key and gamepad focus over the controls of the scope that takes the keys
// (see FocusScope): one focused control, drawn with a ring.
//
//   arrows, d-pad, left stick  -> the nearest usable control that way; held,
//                                 it repeats after 0.4 s, 8 times a second
//   Tab / Shift+Tab            -> the next / previous control in reading order
//   Enter, Space, A            -> the click a pointer would give it (a text
//                                 field starts its edit)
//   Escape, B                  -> the scope's back action
//
// A usable control is shown, interactable and under canvas groups that let
// pointers through and allow interaction: keys reach what a pointer could.
// An overlay that holds the keys (engine::Input::CaptureKeys) with its
// scope as the holder still gets them here, while nothing else does.
// While a text field is being edited every key is the field's. A key shows
// the ring; a pointer hides it (the focus stays where it was). While
// something else holds the keys (an ad playing over the screen) the ring is
// hidden too: it would point at a control the keys no longer reach. Timing reads
// real time, so a paused game (time scale 0) still has working menus.
// Per frame nothing is allocated: the control list is gathered into a kept
// buffer, and only on a key that needs it.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/input/Gamepad.h"

namespace engine {
class Input;
enum class Key;
}  // namespace engine

namespace engine::ui {

class FocusScope;
class RectTransform;
class Selectable;

class FocusNavigator : public SceneSingleton<FocusNavigator> {
 public:
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 1.0f / 8.0f;

  Input* input = nullptr;           // null = the one given to engine::Locator<Input>
  RectTransform* ring = nullptr;    // laid over the focused control (pixels of a canvas at scale 1)
  float ringPadding = 6.0f;

  void Awake() override {
    RegisterInstance();
    // Room for the controls of any screen, so that the first visit of a
    // large one (the skins screen's tiles) does not grow the list mid-run.
    controls_.reserve(kControlsRoom);
  }
  void Update() override;

  Selectable* Focused() const { return focused_; }
  FocusScope* Scope() const { return scope_; }
  bool RingVisible() const { return ringVisible_; }
  // Focus a control (null clears); it must lie under the current scope to stay.
  void SetFocus(Selectable* control);

  // What the keys do, callable by anything that acts as the player.
  void Move(Vec2 direction);
  void Cycle(bool backwards);
  // Clicks the focused control; false when there is none or it is not usable.
  bool Submit();
  // Runs the scope's back action; false when it has none.
  bool Back();

  static bool Usable(const Selectable& s);

 private:
  enum class Dir { None, Up, Down, Left, Right };
  // True when the scope that takes the keys changed since the last look.
  bool FollowScope();
  void Gather();
  Dir HeldDirection(const Input& in) const;
  Dir TappedDirection(const Input& in) const;
  bool Pressed(const Input& in, Key key, GamepadButton button) const;
  void PlaceRing();

  FocusScope* scope_ = nullptr;
  uint64_t scopeShown_ = 0;
  Selectable* focused_ = nullptr;
  static constexpr size_t kControlsRoom = 256;
  std::vector<Selectable*> controls_;
  bool ringVisible_ = true;
  bool editingLastFrame_ = false;
  bool keysElsewhere_ = false;
  Dir held_ = Dir::None;
  float heldFor_ = 0.0f;
  float sinceRepeat_ = 0.0f;
};

}  // namespace engine::ui
