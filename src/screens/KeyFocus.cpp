/*
 * Keeps one focused control and moves it by direction or reading order. Move and Next both drop a
 * stale focus with Validate, gather the usable controls afresh, and let Start place a first focus
 * before they search. Each change goes through Set, which keeps the frame on the focused control.
 */
#include "screens/KeyFocus.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace vorple {
namespace {

using engine::ui::Selectable;

// The root counts as being under itself.
bool Under(const engine::SceneObject& o, const engine::SceneObject& root) {
  for (const engine::SceneObject* p = &o; p; p = p->Parent())
    if (p == &root) return true;
  return false;
}

std::vector<Selectable*> Candidates(engine::SceneObject& root) {
  std::vector<Selectable*> all, out;
  root.GetComponentsInChildren(all, false);
  for (Selectable* s : all)
    if (KeyFocus::Usable(*s)) out.push_back(s);
  return out;
}

engine::Vec2 CentreOf(const Selectable& s) {
  const auto* rt = s.Object().GetComponent<engine::ui::RectTransform>();
  return rt ? rt->ScreenRect().Center() : engine::Vec2{};
}

}  // namespace

bool KeyFocus::Usable(const Selectable& s) {
  if (!s.IsActiveAndEnabled() || !s.IsInteractable()) return false;
  const engine::ui::GroupState g = engine::ui::GroupState::Of(s.Object());
  // A control in a fully transparent or non-blocking group could not be tapped either, so the keys
  // skip it.
  return g.blocksRaycasts && g.alpha > 0.0f;
}

Selectable* KeyFocus::Current() const { return current_; }

void KeyFocus::Set(Selectable* target) {
  current_ = target;
  if (!frame_) return;
  if (!target) {
    frame_->SetActive(false);
    return;
  }
  // As the last child of the control, the frame is drawn over its other children; the fill is
  // applied again to fit the new parent.
  frame_->SetParent(&target->Object());
  frame_->SetAsLastSibling();
  if (auto* rt = frame_->GetComponent<engine::ui::RectTransform>()) engine::ui::RectLayout::Fill(-8.0f).ApplyTo(*rt);
  frame_->SetActive(true);
}

void KeyFocus::Validate(engine::SceneObject& root) {
  if (current_ && (!Usable(*current_) || !Under(current_->Object(), root))) Set(nullptr);
}

// `all` must not be empty, as front() is the last resort. True means this key press only placed
// the focus, so the caller stops there.
bool KeyFocus::Start(engine::SceneObject& root, const std::vector<Selectable*>& all, Selectable* fallback) {
  if (current_) return false;
  Set(fallback && Usable(*fallback) && Under(fallback->Object(), root) ? fallback : all.front());
  return true;
}

void KeyFocus::Move(engine::SceneObject& root, engine::Vec2 direction, Selectable* fallback) {
  Validate(root);
  const std::vector<Selectable*> all = Candidates(root);
  if (all.empty()) return;
  if (Start(root, all, fallback)) return;
  const engine::Vec2 from = CentreOf(*current_);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : all) {
    if (s == current_) continue;
    const engine::Vec2 d = CentreOf(*s) - from;
    const float along = engine::Dot(d, direction);
    // Skips controls behind, level with or barely ahead of the current one.
    if (along <= 1.0f) continue;
    // Straight ahead beats a little closer but far off to the side.
    const float across = std::abs(engine::Cross(direction, d));
    // Lower is better: a control 100 straight ahead scores 100, while one 60 ahead and 40 to the
    // side scores 60 + 40 * 2.5 = 160 and loses.
    const float score = along + across * 2.5f;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) Set(best);
}

void KeyFocus::Next(engine::SceneObject& root, Selectable* fallback) {
  Validate(root);
  const std::vector<Selectable*> all = Candidates(root);
  if (all.empty()) return;
  if (Start(root, all, fallback)) return;
  // Reading order: rows from the top (within half a tile), then left to right.
  auto before = [](engine::Vec2 a, engine::Vec2 b) {
    if (std::abs(a.y - b.y) > 20.0f) return a.y > b.y;
    return a.x < b.x;
  };
  const engine::Vec2 at = CentreOf(*current_);
  Selectable* next = nullptr;
  Selectable* first = nullptr;
  for (Selectable* s : all) {
    const engine::Vec2 c = CentreOf(*s);
    if (!first || before(c, CentreOf(*first))) first = s;
    // Keeps the earliest of the controls that come after the current one.
    if (s != current_ && before(at, c) && (!next || before(c, CentreOf(*next)))) next = s;
  }
  // Past the last control the focus wraps round to the first.
  Set(next ? next : first);
}

bool KeyFocus::Activate() {
  // Checked again here, as the control may have been disabled or hidden since it took the focus.
  if (!current_ || !Usable(*current_)) return false;
  if (auto* b = dynamic_cast<engine::ui::Button*>(current_)) {
    b->onClick.Invoke();
    return true;
  }
  if (auto* t = dynamic_cast<engine::ui::Toggle*>(current_)) {
    // Sets rather than flips, so activating a toggle twice leaves it on.
    t->SetIsOn(true);
    return true;
  }
  return false;
}

}  // namespace vorple
