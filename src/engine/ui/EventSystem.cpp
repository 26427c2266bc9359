/*
 * Turns pointer events into hover, press, click, drag and selection calls on UI objects. Each
 * frame, Update first drops remembered objects that are gone, then gives the canvases the window
 * size, then handles the input events in turn. Each event finds its pointer's slot, raycasts for
 * the topmost object and updates the hover chain before any press, drag or release step. Handlers
 * receive the slot's own record and may change the tree or that record, so state is stored before
 * calls and read again after them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool Live(const SceneObject* o) { return o && o->ActiveInHierarchy() && !o->IsDestroyed(); }

// The handler interfaces are not components themselves, so each active component is asked by
// dynamic_cast.
template <class H>
bool HasHandler(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

template <class H>
SceneObject* FindHandlerObject(SceneObject* o) {
  for (; o; o = o->Parent())
    if (HasHandler<H>(*o)) return o;
  return nullptr;
}

// Every enabled handler on the object hears the event; a handler may change
// the tree (open another screen), so the object is re-checked between calls.
template <class H, class F>
void Send(SceneObject* o, F&& f) {
  if (!Live(o)) return;
  const auto& comps = o->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) f(*h);
    if (!Live(o)) return;
  }
}

using HitFrame = ScreenFrame;

// Adds the object once for each raycast target that contains the point. The point is mapped into
// the object's own space, so moved and scaled rectangles need no separate test; a scale of zero on
// either axis takes no hits.
void TestGraphics(const PartList<Graphic>& graphics, SceneObject& o, const HitFrame& f, Vec2 p,
                  std::vector<RaycastResult>& out) {
  for (Graphic* g : graphics) {
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    const Vec2 local = f.map.Inverse(p);
    if (f.map.scale.x != 0.0f && f.map.scale.y != 0.0f && f.rect.Contains(local)) out.push_back({g, &o});
  }
}

// Depth-first in draw order, passing each rectangle's frame down so no object
// walks up the tree to find its place.
void WalkHits(SceneObject& o, const RectTransform* rt, const HitFrame& parent, GroupState above, bool isRoot, Vec2 p,
              std::vector<RaycastResult>& out) {
  if (!o.ActiveInHierarchy()) return;
  HitFrame f = parent;
  if (!rt) {  // a plain object inside the UI: rare, slow lookups are fine
    const GroupState state = above.Combine(o.GetComponent<CanvasGroup>());
    // Without a rectangle of its own, the object hands its parent's frame to its children
    // unchanged.
    for (SceneObject* child : o.Children()) WalkHits(*child, child->GetComponent<RectTransform>(), f, state, false, p, out);
    return;
  }
  const UiParts& parts = rt->Parts();
  const GroupState state = above.Combine(parts.group);
  f = RectTransform::FrameIn(*rt, parent, isRoot);
  // Only this object's graphics are skipped when raycasts are blocked. The walk still goes down,
  // because a child group with ignoreParentGroups can accept them again.
  if (state.blocksRaycasts) TestGraphics(parts.graphics, o, f, p, out);
  for (const auto& child : rt->ChildRects()) WalkHits(*child.object, child.rect, f, state, false, p, out);
}

}  // namespace

void EventSystem::Awake() {
  if (!RegisterInstance()) return;
  canvases_.reserve(8);
  hits_.reserve(32);
  // Worst case for a frame: each pointer holds a full hover chain plus four single references
  // (enter, press, drag, press raycast), and one more entry is the selection.
  held_.reserve(kMaxPointers * (kMaxHover + 4) + 1);
  alive_.reserve(held_.capacity());
}

void EventSystem::OnDisable() { ReleaseAll(); }

// Forgets pointers and selection silently: no up, exit, end-drag or deselect event is sent.
void EventSystem::ReleaseAll() {
  for (auto& s : slots_) s = PointerSlot{};
  selected_ = nullptr;
  held_.clear();
}

// Null means the pointer is unknown and create is false, or that the slots are all in use;
// ProcessPointer then ignores the event.
EventSystem::PointerSlot* EventSystem::Slot(int pointerId, bool create) {
  for (auto& s : slots_)
    if (s.used && s.data.pointerId == pointerId) return &s;
  if (!create) return nullptr;
  for (auto& s : slots_) {
    if (!s.used) {
      s = PointerSlot{};
      s.used = true;
      s.data.pointerId = pointerId;
      return &s;
    }
  }
  return nullptr;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
  out.clear();
  Canvas::RootCanvases(GetScene(), canvases_);
  for (Canvas* c : canvases_) {
    SceneObject& o = c->Object();
    // The walk starts at the canvas, so groups on objects above it have to be folded in here.
    const GroupState above = o.Parent() ? GroupState::Of(*o.Parent()) : GroupState{};
    WalkHits(o, o.GetComponent<RectTransform>(), {}, above, true, screen, out);
  }
  std::reverse(out.begin(), out.end());  // drawn last = on top
}

SceneObject* EventSystem::Raycast(Vec2 screen) const {
  RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front().object;
}

// Answers from the last hover update and casts no new ray.
bool EventSystem::IsPointerOverUI(int pointerId) const {
  for (const auto& s : slots_)
    if (s.used && s.data.pointerId == pointerId) return s.data.pointerEnter != nullptr;
  return false;
}

void EventSystem::SetSelected(SceneObject* object) {
  if (object == selected_) return;
  SceneObject* old = selected_;
  // Stored before the events go out, so a handler that selects the same object again returns at
  // once instead of recursing.
  selected_ = object;
  Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Keeps one control to one pointer: a second finger on a button already held by the first gets no
// press there, and the first finger's release still decides the click.
bool EventSystem::OwnedByOther(const SceneObject* object, const PointerSlot& self) const {
  if (!object) return false;
  for (const auto& s : slots_) {
    if (!s.used || &s == &self || !s.pressed) continue;
    if (s.data.pointerPress == object || s.data.pointerDrag == object) return true;
  }
  return false;
}

// Sends exit and enter only for the difference between the old and new ancestor chains. Moving
// from button A to button B in the same row exits A and enters B, while the row hears nothing.
// Chains are cut at kMaxHover, counted from the deepest object.
void EventSystem::UpdateHover(PointerSlot& slot, SceneObject* target) {
  std::array<SceneObject*, kMaxHover> chain{};
  size_t n = 0;
  for (SceneObject* o = target; o && n < kMaxHover; o = o->Parent()) chain[n++] = o;
  auto inChain = [](const auto& arr, size_t count, const SceneObject* o) {
    return std::find(arr.begin(), arr.begin() + static_cast<long>(count), o) != arr.begin() + static_cast<long>(count);
  };
  PointerEventData& d = slot.data;
  d.pointerEnter = target;
  // Exits first (deepest first), then enters (deepest first).
  const auto old = slot.hovered;
  const size_t oldCount = slot.hoveredCount;
  // The slot holds the new chain before any handler runs; the loops below compare against the copy
  // of the old one.
  slot.hovered = chain;
  slot.hoveredCount = n;
  for (size_t i = 0; i < oldCount; ++i)
    if (!inChain(chain, n, old[i])) Send<IPointerExitHandler>(old[i], [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  for (size_t i = 0; i < n; ++i)
    if (!inChain(old, oldCount, chain[i])) Send<IPointerEnterHandler>(chain[i], [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::ProcessDrag(PointerSlot& slot) {
  PointerEventData& d = slot.data;
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    const float t = static_cast<float>(std::max(0, pixelDragThreshold));
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag starts.
    if ((d.position - d.pressPosition).SqrLength() < t * t) return;
    d.dragging = true;
    Send<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // When the drag belongs to another object than the press, such as a list around a button, the
    // pressed one is let go and loses its click, so dragging the list does not trigger the button.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
      SceneObject* press = d.pointerPress;
      d.pointerPress = nullptr;
      d.eligibleForClick = false;
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
  }
  // Read again, because the handlers above share this record and may have cleared or redirected
  // the drag.
  if (d.pointerDrag) Send<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerSlot& slot) {
  PointerEventData& d = slot.data;
  SceneObject* clickTarget = FindHandlerObject<IPointerClickHandler>(d.pointerEnter);
  SceneObject* press = d.pointerPress;
  SceneObject* drag = d.dragging ? d.pointerDrag : nullptr;
  // A click needs the object under the pointer now to lead to the same handler that took the
  // press, so sliding off a button before letting go cancels it.
  const bool click = press && press == clickTarget && d.eligibleForClick;
  // Press state is cleared before the handlers run; the locals above keep the targets for the up,
  // click and end-drag calls.
  slot.pressed = false;
  d.pressed = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.eligibleForClick = false;
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (click) Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (drag) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Cleared last, so the handlers above can still tell that the release ended a drag.
  d.dragging = false;
}

void EventSystem::ProcessPointer(Kind kind, int pointerId, Vec2 position, bool hovers) {
  // Only a press or a hovering pointer opens a slot; a move or release from an unknown finger is
  // dropped.
  PointerSlot* slot = Slot(pointerId, kind == Kind::Down || hovers);
  if (!slot) return;
  slot->hovers = hovers;
  PointerEventData& d = slot->data;
  d.delta = position - d.position;
  d.position = position;
  SceneObject* target = Raycast(position);

  switch (kind) {
    case Kind::Down: {
      if (slot->pressed) Release(*slot);  // a release we never heard of
      // The previous position may belong to an earlier touch or a fresh slot, so a press reports
      // no movement.
      d.delta = {};
      d.pressed = true;  // a finger that enters by pressing is already down
      UpdateHover(*slot, target);
      slot->pressed = true;
      d.pressPosition = position;
      d.eligibleForClick = true;
      d.dragging = false;
      d.pressRaycast = target;
      SetSelected(FindHandlerObject<ISelectHandler>(target));
      SceneObject* press = FindHandlerObject<IPointerDownHandler>(target);
      // A control that handles only clicks still has to be recorded as pressed, or Release would
      // find nothing to click.
      if (!press) press = FindHandlerObject<IPointerClickHandler>(target);
      SceneObject* drag = FindHandlerObject<IDragHandler>(target);
      if (OwnedByOther(press, *slot)) press = nullptr;
      if (OwnedByOther(drag, *slot)) drag = nullptr;
      d.pointerPress = press;
      d.pointerDrag = drag;
      Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
      break;
    }
    case Kind::Move:
      if (slot->pressed || slot->hovers) UpdateHover(*slot, target);
      if (slot->pressed) ProcessDrag(*slot);
      break;
    case Kind::Up:
      // Hover is refreshed first because Release takes its click target from pointerEnter.
      UpdateHover(*slot, target);
      if (slot->pressed) Release(*slot);
      if (!slot->hovers) {
        // A lifted finger is no longer anywhere: the remaining chain gets its exits and the slot
        // becomes free for another id.
        UpdateHover(*slot, nullptr);
        slot->used = false;
      }
      break;
  }
}

// Runs before the pointer events, so hit tests use this frame's window size.
void EventSystem::SyncScreenSize() {
  const Input* in = input ? input : Locator<Input>::Get();
  if (!in || !in->ScreenSizeKnown()) return;  // never overwrite a real size with a default
  Canvas::RootCanvases(GetScene(), canvases_);
  const Vec2 size{static_cast<float>(in->ScreenWidth()), static_cast<float>(in->ScreenHeight())};
  for (Canvas* c : canvases_) c->SetScreenSize(size);
}

// Objects held from the last frame may have been destroyed (and freed) since:
// they are compared by address and id against the scene's live objects before
// any of them is touched again.
void EventSystem::DropLostObjects() {
  if (held_.empty()) return;
  std::sort(held_.begin(), held_.end());
  alive_.clear();
  for (const auto& o : GetScene().Objects()) {
    // The id matters because a new object can be allocated at a freed one's address.
    const HeldRef probe{o.get(), o->Id()};
    // Objects that still exist but were hidden or marked destroyed are dropped too, and get no
    // exit or up event.
    if (std::binary_search(held_.begin(), held_.end(), probe) && Live(o.get())) alive_.push_back(o.get());
  }
  std::sort(alive_.begin(), alive_.end());
  auto ok = [&](SceneObject* p) { return p && std::binary_search(alive_.begin(), alive_.end(), p); };
  for (auto& s : slots_) {
    if (!s.used) continue;
    PointerEventData& d = s.data;
    if (!ok(d.pointerEnter)) d.pointerEnter = nullptr;
    if (!ok(d.pointerPress)) d.pointerPress = nullptr;
    if (!ok(d.pointerDrag)) d.pointerDrag = nullptr;
    if (!ok(d.pressRaycast)) d.pressRaycast = nullptr;
    size_t n = 0;
    for (size_t i = 0; i < s.hoveredCount; ++i)
      if (ok(s.hovered[i])) s.hovered[n++] = s.hovered[i];
    s.hoveredCount = n;
  }
  if (!ok(selected_)) selected_ = nullptr;
  held_.clear();
}

void EventSystem::Update() {
  DropLostObjects();
  SyncScreenSize();
  const Input* in = input ? input : Locator<Input>::Get();
  if (in) {
    for (const PointerEvent& e : in->PointerEvents()) {
      const Kind kind = e.kind == PointerEventKind::Down ? Kind::Down : e.kind == PointerEventKind::Up ? Kind::Up : Kind::Move;
      // Only the mouse hovers without being pressed; other pointers live from press to release.
      ProcessPointer(kind, e.id, e.position, e.id == kMousePointerId);
    }
  }
  // Remember what is held, to check it against the scene next frame.
  held_.clear();
  for (const auto& s : slots_) {
    if (!s.used) continue;
    // One object can be listed several times, for instance as hovered and pressed; the sorted
    // search copes with duplicates.
    for (SceneObject* p : {s.data.pointerEnter, s.data.pointerPress, s.data.pointerDrag, s.data.pressRaycast})
      if (p) held_.push_back({p, p->Id()});
    for (size_t i = 0; i < s.hoveredCount; ++i) held_.push_back({s.hovered[i], s.hovered[i]->Id()});
  }
  if (selected_) held_.push_back({selected_, selected_->Id()});
}

}  // namespace engine::ui
