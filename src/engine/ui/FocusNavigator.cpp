/*
 * Turns key and gamepad input into focus moves, clicks and back actions within one scope. Update
 * first lets FollowScope match scope_ and focused_ to the scene's top scope, then reads the input,
 * calls Move, Cycle, Submit or Back, and places the ring last. Those four call FollowScope
 * themselves, so they also work from outside Update. controls_ is scratch space that Gather must
 * refill before it is read.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

constexpr float kStickDeadZone = 0.5f;

// Without a RectTransform the rectangle is empty, which Usable turns down.
Rect RectOf(const Selectable& s) {
  const RectTransform* rt = s.Object().GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : Rect{};
}

bool Under(const SceneObject& object, const SceneObject& root) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// Reading order: rows from the top (a row is 24 pixels tall), left to right.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
  const Vec2 ca = RectOf(*a).Center(), cb = RectOf(*b).Center();
  // y grows upwards, so it is negated to give higher rows smaller numbers: a centre at y 700 is in
  // row -30, one at 690 in row -29. Fixed bands, unlike a comparison with a tolerance, keep the
  // order consistent, as std::sort requires.
  const int ra = static_cast<int>(std::floor(-ca.y / 24.0f)), rb = static_cast<int>(std::floor(-cb.y / 24.0f));
  return ra != rb ? ra < rb : ca.x < cb.x;
}

bool Editing(const Selectable* s) {
  // A null control casts to null and so counts as not editing.
  const auto* field = dynamic_cast<const InputField*>(s);
  return field && field->IsFocused();
}

// A field being edited, whoever started the edit (a key or a click).
bool AnyFieldEditing(const Selectable* focused) {
  if (Editing(focused)) return true;
  const EventSystem* es = EventSystem::Current();
  const SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->IsFocused();
}

}  // namespace

bool FocusNavigator::Usable(const Selectable& s) {
  if (!s.IsActiveAndEnabled() || !s.IsInteractable()) return false;
  if (!GroupState::Of(s.Object()).blocksRaycasts) return false;
  const Rect r = RectOf(s);
  return r.width > 0.0f && r.height > 0.0f;
}

// Takes the control unchecked; the next FollowScope drops it if it is unusable or outside the
// scope.
void FocusNavigator::SetFocus(Selectable* control) {
  focused_ = control;
  PlaceRing();
}

bool FocusNavigator::FollowScope() {
  FocusScope* top = FocusScope::Top(GetScene());
  // The shown order also catches a scope that was hidden and shown again between two looks, where
  // the pointer alone is unchanged.
  const bool changed = top != scope_ || (top && top->ShownOrder() != scopeShown_);
  if (changed) {
    // A scope shown (again) starts at its default control.
    scope_ = top;
    scopeShown_ = top ? top->ShownOrder() : 0;
    focused_ = nullptr;
  }
  if (focused_ && (!scope_ || !scope_->takesFocus || !Usable(*focused_) || !Under(focused_->Object(), scope_->Object())))
    focused_ = nullptr;
  // With nothing focused (a new scope, or the focused control went away, or
  // the whole screen was blocked for a while) the default takes it again.
  if (!focused_ && scope_ && scope_->takesFocus) {
    if (scope_->defaultControl && Usable(*scope_->defaultControl) &&
        Under(scope_->defaultControl->Object(), scope_->Object())) {
      focused_ = scope_->defaultControl;
    } else {
      // If nothing is usable yet, focused_ stays null and the next call tries again.
      Gather();
      if (!controls_.empty()) focused_ = controls_.front();
    }
  }
  return changed;
}

void FocusNavigator::Gather() {
  controls_.clear();
  if (!scope_) return;
  scope_->Object().GetComponentsInChildren<Selectable>(controls_);
  controls_.erase(std::remove_if(controls_.begin(), controls_.end(), [](const Selectable* s) { return !Usable(*s); }),
                  controls_.end());
  std::sort(controls_.begin(), controls_.end(), ReadsBefore);
}

void FocusNavigator::Move(Vec2 direction) {
  FollowScope();
  if (!scope_ || !scope_->takesFocus) return;
  Gather();
  if (controls_.empty()) return;
  if (!focused_) {
    SetFocus(controls_.front());
    return;
  }
  // Handlers from the focused object up to the scope's own object may use the move themselves; the
  // first to return true ends it and the focus stays. Nothing above the scope is asked.
  for (SceneObject* o = &focused_->Object(); o; o = o->Parent()) {
    for (const auto& c : o->Components())
      if (auto* h = dynamic_cast<IMoveHandler*>(c.get()); h && c->IsActiveAndEnabled() && h->OnMove(direction)) return;
    if (o == &scope_->Object()) break;
  }
  const Vec2 from = RectOf(*focused_).Center();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : controls_) {
    if (s == focused_) continue;
    const Vec2 d = RectOf(*s).Center() - from;
    const float along = d.x * direction.x + d.y * direction.y;
    // Controls behind, level with or within a pixel of the focused one are out, so a move at the
    // edge does not wrap. The pixel measure needs a direction of length 1.
    if (along <= 1.0f) continue;
    // Moving right, a control 100 ahead scores 100, while one 60 ahead and 30 to the side scores
    // 60 + 2 * 30 = 120 and loses.
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a nearer control off to the side.
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) SetFocus(best);
}

void FocusNavigator::Cycle(bool backwards) {
  FollowScope();
  if (!scope_ || !scope_->takesFocus) return;
  Gather();
  if (controls_.empty()) return;
  const auto at = std::find(controls_.begin(), controls_.end(), focused_);
  const auto n = static_cast<long>(controls_.size());
  // A focus that is not in the list starts one step outside it, so forwards lands on the first
  // control and backwards on the last.
  long i = at == controls_.end() ? (backwards ? 0 : -1) : at - controls_.begin();
  // % keeps the sign in C++, hence the added n: back from the first of 5 gives -1, then 4, the
  // last.
  i = ((i + (backwards ? -1 : 1)) % n + n) % n;
  SetFocus(controls_[static_cast<size_t>(i)]);
}

bool FocusNavigator::Submit() {
  FollowScope();
  if (!focused_ || !Usable(*focused_)) return false;
  // Tested before the click handler, so a field starts its edit and gets no click from here.
  if (auto* field = dynamic_cast<InputField*>(focused_)) {
    field->ActivateInputField();
    return true;
  }
  auto* click = dynamic_cast<IPointerClickHandler*>(focused_);
  if (!click) return false;
  PointerEventData data;
  data.pointerId = -1;  // no pointer: a key
  data.position = RectOf(*focused_).Center();
  data.pressPosition = data.position;
  data.eligibleForClick = true;
  data.pointerPress = &focused_->Object();
  click->OnPointerClick(data);
  return true;
}

// Does not ask for takesFocus, so a scope that leaves the arrows to the game still has its back
// action.
bool FocusNavigator::Back() {
  FollowScope();
  if (!scope_ || !scope_->onBack) return false;
  const auto back = scope_->onBack;  // the action may hide the scope
  back();
  return true;
}

bool FocusNavigator::Pressed(const Input& in, Key key, GamepadButton button) const {
  return in.GetKeyDownAs(scope_, key) || in.GetGamepadButtonDownAs(scope_, button);
}

FocusNavigator::Dir FocusNavigator::HeldDirection(const Input& in) const {
  const float sx = in.GetGamepadAxisAs(scope_, GamepadAxis::LeftX), sy = in.GetGamepadAxisAs(scope_, GamepadAxis::LeftY);
  auto held = [&](Key key, GamepadButton button) { return in.GetKeyAs(scope_, key) || in.GetGamepadButtonAs(scope_, button); };
  // Vertical wins over horizontal: a stick at (0.9, 0.6) reads as Up.
  if (held(Key::Up, GamepadButton::DpadUp) || sy > kStickDeadZone) return Dir::Up;
  if (held(Key::Down, GamepadButton::DpadDown) || sy < -kStickDeadZone) return Dir::Down;
  if (held(Key::Left, GamepadButton::DpadLeft) || sx < -kStickDeadZone) return Dir::Left;
  if (held(Key::Right, GamepadButton::DpadRight) || sx > kStickDeadZone) return Dir::Right;
  return Dir::None;
}

// The stick has no press event here; Update steps for it when the held direction changes.
FocusNavigator::Dir FocusNavigator::TappedDirection(const Input& in) const {
  if (Pressed(in, Key::Up, GamepadButton::DpadUp)) return Dir::Up;
  if (Pressed(in, Key::Down, GamepadButton::DpadDown)) return Dir::Down;
  if (Pressed(in, Key::Left, GamepadButton::DpadLeft)) return Dir::Left;
  if (Pressed(in, Key::Right, GamepadButton::DpadRight)) return Dir::Right;
  return Dir::None;
}

void FocusNavigator::Update() {
  const bool changed = FollowScope();
  const Input* in = input ? input : Locator<Input>::Get();
  keysElsewhere_ = in && in->KeysCaptured() && !in->KeysCapturedBy(scope_);
  if (!in) {
    PlaceRing();
    return;
  }
  // A screen that came up since the last frame ignores this frame's keys:
  // the key that brought it up (Escape on another screen's own handler, say)
  // must not act on it too.
  if (changed) {
    // Recording what is already held keeps it from looking like a new press next frame; it must
    // last the full repeat delay first.
    held_ = HeldDirection(*in);
    heldFor_ = sinceRepeat_ = 0.0f;
    PlaceRing();
    return;
  }
  // Comes before the keys are handled, so a key in the same frame shows the ring again.
  if (!in->PointerEvents().empty()) ringVisible_ = false;

  // Every key belongs to a field being edited, including the Enter or
  // Escape that ends the edit (the field may have seen it first).
  const bool editing = AnyFieldEditing(focused_);
  // One extra frame is skipped after an edit ends, or the Enter that closed the field would submit
  // it again. With held_ cleared, an arrow still down afterwards counts as new and steps once.
  if (editing || editingLastFrame_) {
    editingLastFrame_ = editing;
    held_ = Dir::None;
    PlaceRing();
    return;
  }

  const float dt = GetTime().UnscaledDeltaTime();
  Dir dir = HeldDirection(*in);
  const Dir tapped = TappedDirection(*in);
  bool step = false;
  if (tapped != Dir::None) {
    // A press counts even when it was let go before the frame began.
    step = true;
    // held_ keeps what is really down, while dir carries the tap: with Up held and Right tapped,
    // this frame moves right and the next one sees no change.
    held_ = dir;
    dir = tapped;
    heldFor_ = sinceRepeat_ = 0.0f;
  } else if (dir != held_) {
    // Letting go also lands here and only resets the timers.
    held_ = dir;
    heldFor_ = sinceRepeat_ = 0.0f;
    step = dir != Dir::None;
  } else if (dir != Dir::None) {
    heldFor_ += dt;
    if (heldFor_ >= kRepeatDelay) {
      sinceRepeat_ += dt;
      // True only in the frame that crosses the delay; later repeats are timed from there.
      if (heldFor_ - dt < kRepeatDelay) {
        step = true;  // the first repeat, at the delay
        sinceRepeat_ = 0.0f;
      } else if (sinceRepeat_ >= kRepeatInterval) {
        step = true;
        // Keeping the remainder holds the average rate: with 0.04 s frames the first interval ends
        // at 0.16 and leaves 0.035, so the next takes three frames instead of four. A frame gives
        // at most one step.
        sinceRepeat_ -= kRepeatInterval;
      }
    }
  }

  const bool takes = scope_ && scope_->takesFocus;
  if (step && takes) {
    ringVisible_ = true;
    // Indexed by Dir, so the entries must keep the enum's order.
    static constexpr Vec2 kDirs[] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    Move(kDirs[static_cast<int>(dir)]);
  }
  if (takes && in->GetKeyDownAs(scope_, Key::Tab)) {
    ringVisible_ = true;
    Cycle(in->GetKeyAs(scope_, Key::Shift));
  }
  if (takes && (in->GetKeyDownAs(scope_, Key::Enter) || Pressed(*in, Key::Space, GamepadButton::A))) {
    ringVisible_ = true;
    Submit();
  }
  if (Pressed(*in, Key::Escape, GamepadButton::B)) Back();
  // Asked again because Submit may have just started an edit; if that edit ends before the next
  // Update, its closing key is still ignored.
  editingLastFrame_ = AnyFieldEditing(focused_);
  PlaceRing();
}

void FocusNavigator::PlaceRing() {
  if (!ring) return;
  const bool show = ringVisible_ && !keysElsewhere_ && focused_ && !Editing(focused_) && Usable(*focused_);
  if (ring->Object().ActiveSelf() != show) ring->Object().SetActive(show);
  if (!show) return;
  const Rect r = RectOf(*focused_);
  // With anchor and pivot in the lower left corner, the position is in screen pixels: a control at
  // (100, 50) sized 200 x 40 with padding 6 gets a ring at (94, 44) sized 212 x 52.
  ring->SetAnchor({0, 0});
  ring->pivot = {0, 0};
  ring->anchoredPosition = {r.x - ringPadding, r.y - ringPadding};
  ring->sizeDelta = {r.width + 2 * ringPadding, r.height + 2 * ringPadding};
}

}  // namespace engine::ui
