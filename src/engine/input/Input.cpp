/*
 * Collects input fed between frames and publishes it in one step at BeginFrame. Events, text,
 * scroll and press edges wait in pending members until then, whereas held keys, pointer states and
 * axes change as soon as they are fed. The pointer methods update pointers_ first and record the
 * change through Queue, which keeps the event list bounded. Feed calls for a frame must therefore
 * come before its BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input() {
  // Both buffers of each pair get full capacity because BeginFrame swaps them.
  pending_.reserve(kMaxEventsPerFrame);
  frameEvents_.reserve(kMaxEventsPerFrame);
  pointers_.reserve(kMaxPointers);
  pendingText_.reserve(kMaxTextPerFrame);
  frameText_.reserve(kMaxTextPerFrame);
}

PointerState* Input::Find(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

const PointerState* Input::FindPointer(int id) const {
  for (const auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void Input::Queue(PointerEventKind kind, int id, Vec2 position) {
  if (pending_.size() >= kMaxEventsPerFrame) {
    // A flood of moves (a fast mouse on a stalled frame): fold this move into
    // the last move of the same pointer; presses and releases always count.
    if (kind == PointerEventKind::Move) {
      // Searches from the newest event, so the pointer's latest queued move takes the new
      // position; with no such move, this one is dropped.
      for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        if (it->id == id && it->kind == PointerEventKind::Move) { it->position = position; return; }
      return;
    }
    auto move = std::find_if(pending_.begin(), pending_.end(),
                             [](const PointerEvent& e) { return e.kind == PointerEventKind::Move; });
    if (move == pending_.end()) return;  // 64 presses in one frame: the rest are noise
    // Gives up the oldest move of any pointer for a press or release: 64 events become 63, then 64
    // again with the push below.
    pending_.erase(move);
  }
  pending_.push_back({kind, id, position});
}

void Input::PointerDown(int id, Vec2 position) {
  PointerState* p = Find(id);
  if (!p) {
    // A pointer beyond the tenth is ignored, and its later moves and release find no entry.
    if (pointers_.size() >= kMaxPointers) return;
    pointers_.push_back({id, position, false, id == kMousePointerId});
    p = &pointers_.back();
  }
  if (p->pressed) {  // a lost release: end the old press first
    Queue(PointerEventKind::Up, id, p->position);
  }
  p->position = position;
  p->pressed = true;
  Queue(PointerEventKind::Down, id, position);
}

void Input::PointerMove(int id, Vec2 position) {
  PointerState* p = Find(id);
  if (!p) {
    // Only the mouse exists without a press; a stray touch move is ignored.
    if (id != kMousePointerId || pointers_.size() >= kMaxPointers) return;
    pointers_.push_back({id, position, false, true});
    Queue(PointerEventKind::Move, id, position);  // the mouse arrives
    return;
  }
  if (p->position == position) return;
  p->position = position;
  Queue(PointerEventKind::Move, id, position);
}

void Input::PointerUp(int id, Vec2 position) {
  PointerState* p = Find(id);
  if (!p || !p->pressed) return;
  p->position = position;
  p->pressed = false;
  Queue(PointerEventKind::Up, id, position);
  // A touch ceases to exist on release, while the mouse entry stays. The erase comes last because
  // it invalidates p.
  if (!p->hovers) pointers_.erase(pointers_.begin() + (p - pointers_.data()));
}

void Input::KeyDown(Key key) {
  const size_t i = Index(key);
  if (key == Key::Backspace) ++pendingBackspaces_;  // repeats count too
  // Key repeats stop here, so holding a key gives one press edge.
  if (keyHeld_[i]) return;
  keyHeld_[i] = true;
  keyDownPending_[i] = true;
}

void Input::KeyUp(Key key) {
  const size_t i = Index(key);
  if (!keyHeld_[i]) return;
  // The pending press is left alone: a key tapped between two frames reports both down and up in
  // the next one, though it is no longer held.
  keyHeld_[i] = false;
  keyUpPending_[i] = true;
}

void Input::TextTyped(std::string_view utf8) {
  // The min keeps the unsigned subtraction from wrapping when the buffer is full.
  const size_t room = kMaxTextPerFrame - std::min(kMaxTextPerFrame, pendingText_.size());
  if (utf8.size() > room) {
    // Cut at a character boundary so the field never receives half a letter.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    utf8 = utf8.substr(0, cut);
  }
  pendingText_.append(utf8);
}

void Input::SetGamepadConnected(bool connected) {
  padConnected_ = connected;
  if (!connected) {
    padHeld_.fill(false);
    padAxis_.fill(0.0f);
  }
}

void Input::GamepadButtonChanged(GamepadButton button, bool down) {
  const size_t i = static_cast<size_t>(button);
  if (i >= kPad) return;
  // Compared with the old held state, so this must precede the assignment below.
  if (down && !padHeld_[i]) padDownPending_[i] = true;
  padHeld_[i] = down;
}

void Input::GamepadAxisChanged(GamepadAxis axis, float value) {
  const size_t i = static_cast<size_t>(axis);
  if (i >= kAxes) return;
  const bool trigger = axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight;
  padAxis_[i] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Input::SetScreenSize(int width, int height) {
  // At least one pixel, so readers can divide by the size.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
  screenSizeKnown_ = true;
}

void Input::BeginFrame() {
  frameEvents_.swap(pending_);
  // After the swap pending_ holds the previous frame's events; clearing drops them but keeps the
  // capacity for reuse.
  pending_.clear();
  frameText_.swap(pendingText_);
  pendingText_.clear();
  frameBackspaces_ = pendingBackspaces_;
  pendingBackspaces_ = 0;
  frameScroll_ = pendingScroll_;
  pendingScroll_ = 0.0f;
  keyDownFrame_ = keyDownPending_;
  keyUpFrame_ = keyUpPending_;
  keyDownPending_.fill(false);
  keyUpPending_.fill(false);
  padDownFrame_ = padDownPending_;
  padDownPending_.fill(false);
}

void Input::Clear() {
  // Releases are delivered so the UI ends presses and drags cleanly.
  for (const auto& p : pointers_)
    if (p.pressed) Queue(PointerEventKind::Up, p.id, p.position);
  // The mouse is forgotten too, until it next moves or presses. The releases queued above reach
  // readers at the next BeginFrame.
  pointers_.clear();
  for (size_t i = 0; i < kKeys; ++i)
    if (keyHeld_[i]) { keyHeld_[i] = false; keyUpPending_[i] = true; }
  padHeld_.fill(false);
  padAxis_.fill(0.0f);
  pendingText_.clear();
  pendingBackspaces_ = 0;
  pendingScroll_ = 0.0f;
}

}  // namespace engine
