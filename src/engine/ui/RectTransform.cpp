/*
 * Computes where UI rectangles lie by combining each one's layout fields with its parent's frame.
 * A single query such as ScreenRect climbs recursively to the root canvas and works its way back
 * down, so its cost grows with depth. Walks down the tree use FrameIn instead, which takes a
 * parent frame already known and does one level of the same arithmetic. Geometry is not stored;
 * what is cached is the lookup of components, children and the parent rectangle, checked against
 * object pointers and component counts on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// The parent rectangle a RectTransform is laid out in, in the parent's own
// space, and the parent's own-space-to-screen map.
struct ParentFrame {
  Rect rect;
  ScreenMap map;
  bool found = false;
};

ParentFrame FrameOfParent(const RectTransform& rt);

// The frame a RectTransform gives its children: its own rectangle and map.
ParentFrame FrameOf(const RectTransform& rt) {
  if (const Canvas* canvas = rt.Parts().canvas; canvas && canvas->IsRoot()) {
    // A root canvas covers the screen: its pivot at the screen's centre.
    const Vec2 size = canvas->CanvasSize();
    const float s = canvas->ScaleFactor();
    const Vec2 screen = canvas->ScreenSize();
    // The rectangle is centred on its own origin and the offset moves it to mid-screen. With an
    // 800-unit wide canvas, scale 2 and a 1600-pixel screen, the left edge -400 maps to 800 - 800
    // = 0.
    return {{-0.5f * size.x, -0.5f * size.y, size.x, size.y}, {{0.5f * screen.x, 0.5f * screen.y}, {s, s}}, true};
  }
  const ParentFrame parent = FrameOfParent(rt);
  const Rect local = RectTransform::LocalRectIn(rt, {parent.rect.width, parent.rect.height});
  const Vec2 pivotPos = RectTransform::PivotPositionIn(rt, parent.rect);
  return {local, RectTransform::ChildMap(parent.map, pivotPos, rt.LocalScale()), true};
}

// Calls FrameOf in turn, and the pair climbs until ParentRect returns null, at a root canvas or
// where no ancestor has a rectangle.
ParentFrame FrameOfParent(const RectTransform& rt) {
  if (RectTransform* parent = rt.ParentRect()) return FrameOf(*parent);
  // No UI parent: laid out against a zero rectangle at the screen origin.
  return {};
}

}  // namespace

void RectTransform::Stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {};
  // Twice the inset, because sizeDelta covers both sides: with a centred pivot, a parent 800 wide
  // and an inset of 10 give a width of 780, ten units in from each edge.
  sizeDelta = {-2.0f * inset, -2.0f * inset};
}

Vec2 RectTransform::LocalScale() const { return Object().transform.localScale; }
void RectTransform::SetLocalScale(Vec2 scale) { Object().transform.localScale = scale; }

Rect RectTransform::LocalRectIn(const RectTransform& rt, Vec2 parentSize) {
  const float w = parentSize.x * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x;
  const float h = parentSize.y * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y;
  return {-rt.pivot.x * w, -rt.pivot.y * h, w, h};
}

Vec2 RectTransform::PivotPositionIn(const RectTransform& rt, const Rect& parent) {
  // The pivot picks the reference point inside the anchor box. Anchors 0 and 1 with pivot 0.5 give
  // 0.5, the middle of the parent, and anchoredPosition is added to that.
  const Vec2 anchorRef{Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x), Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
  return {parent.x + parent.width * anchorRef.x + rt.anchoredPosition.x,
          parent.y + parent.height * anchorRef.y + rt.anchoredPosition.y};
}

ScreenFrame RectTransform::FrameIn(const RectTransform& rt, const ScreenFrame& parent, bool isRoot) {
  // The parent argument is ignored for a root. isRoot has to agree with the object's own canvas,
  // since LocalRect and GetScreenMap look that up again.
  if (isRoot) return {rt.LocalRect(), rt.GetScreenMap()};
  return {LocalRectIn(rt, {parent.rect.width, parent.rect.height}),
          ChildMap(parent.map, PivotPositionIn(rt, parent.rect), rt.LocalScale())};
}

// Scale builds up by multiplication down the tree, while the offset is the pivot's screen
// position, so a rectangle's own scale leaves its pivot in place.
ScreenMap RectTransform::ChildMap(const ScreenMap& parent, Vec2 pivotInParent, Vec2 childScale) {
  return {parent.Apply(pivotInParent), {parent.scale.x * childScale.x, parent.scale.y * childScale.y}};
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  const ParentFrame parent = FrameOfParent(*this);
  const Vec2 wanted = parent.map.Inverse(screen);
  const Vec2 now = PivotPositionIn(*this, parent.rect);
  // The difference is taken in the parent's units, leaving anchors and size alone. With a parent
  // offset of 800 and scale 2, screen x 1000 is 100 in the parent; a pivot now at 40 moves by 60.
  anchoredPosition += wanted - now;
}

Rect RectTransform::LocalRect() const { return FrameOf(*this).rect; }

Vec2 RectTransform::LocalPivotPosition() const { return PivotPositionIn(*this, FrameOfParent(*this).rect); }

ScreenMap RectTransform::GetScreenMap() const { return FrameOf(*this).map; }

Rect RectTransform::ScreenRect() const {
  const ParentFrame f = FrameOf(*this);
  const Vec2 a = f.map.Apply({f.rect.x, f.rect.y});
  const Vec2 b = f.map.Apply({f.rect.x + f.rect.width, f.rect.y + f.rect.height});
  // A negative scale swaps the two corners, so the minimum and the absolute difference keep the
  // size from going negative.
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

RectTransform* RectTransform::ParentRect() const {
  if (const Canvas* c = Parts().canvas; c && c->IsRoot()) return nullptr;
  const SceneObject* parent = Object().Parent();
  if (!parent) return nullptr;
  // The count catches a RectTransform added to the same parent later. A null result is cached too,
  // and the climb past plain objects is then repeated on each call.
  if (parent != parentObject_ || parent->Components().size() != parentCount_) {
    parentObject_ = parent;
    parentCount_ = parent->Components().size();
    parentRect_ = parent->GetComponent<RectTransform>();
  }
  if (parentRect_) return parentRect_;
  for (SceneObject* p = parent->Parent(); p; p = p->Parent())  // a plain object in between
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

const UiParts& RectTransform::Parts() const {
  const auto& comps = Object().Components();
  // partsCount_ starts at the largest size_t, so the first call fills the lists. When an object
  // has several canvases or groups, the first one is kept.
  if (comps.size() != partsCount_) {
    partsCount_ = comps.size();
    parts_.canvas = nullptr;
    parts_.group = nullptr;
    parts_.graphics.clear();
    parts_.selectables.clear();
    for (const auto& c : comps) {
      Component* comp = c.get();
      if (auto* g = dynamic_cast<Graphic*>(comp)) parts_.graphics.push_back(g);
      else if (auto* s = dynamic_cast<Selectable*>(comp)) parts_.selectables.push_back(s);
      else if (auto* cg = dynamic_cast<CanvasGroup*>(comp); cg && !parts_.group) parts_.group = cg;
      else if (auto* cv = dynamic_cast<Canvas*>(comp); cv && !parts_.canvas) parts_.canvas = cv;
    }
  }
  return parts_;
}

const std::vector<RectTransform::ChildRef>& RectTransform::ChildRects() const {
  const auto& kids = Object().Children();
  bool stale = kids.size() != children_.size();
  for (size_t i = 0; !stale && i < kids.size(); ++i)
    stale = children_[i].object != kids[i] || children_[i].componentCount != kids[i]->Components().size();
  if (stale) {
    children_.resize(kids.size());
    for (size_t i = 0; i < kids.size(); ++i)
      children_[i] = {kids[i], kids[i]->GetComponent<RectTransform>(), kids[i]->Components().size()};
  }
  return children_;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (SceneObject* o = &Object(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

RectTransform& AddRectTransform(SceneObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
