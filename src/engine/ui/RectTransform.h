#pragma once
// The layout of a UI object inside its parent's rectangle: anchors (a box in
// the parent, normalised), a pivot (normalised, in this rectangle), an
// anchored position (pivot offset from the anchor point) and a size delta
// (size beyond the anchor box). The object's transform.localScale scales the
// rectangle and everything inside it about the pivot; position and rotation
// of the transform are not used by UI objects.
//
//   size          = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot point   = parent min + parent size * lerp(anchorMin, anchorMax, pivot)
//                   + anchoredPosition                      (parent's space)
//   local rect    = (-pivot * size, size)                   (own space)
//
// Units are canvas units; the canvas maps them to screen pixels with its
// scale factor. Everything is computed on demand from the current fields, so
// a change (a tween, a resize) shows in the same frame with no dirty flags.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;

// Maps a point of a rectangle's own space to screen pixels (no rotation in UI).
struct ScreenMap {
  Vec2 offset;
  Vec2 scale{1.0f, 1.0f};
  constexpr Vec2 Apply(Vec2 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }
  constexpr Vec2 Inverse(Vec2 screen) const {
    return {scale.x != 0.0f ? (screen.x - offset.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (screen.y - offset.y) / scale.y : 0.0f};
  }
};

// A rectangle as the canvas passes see it: its own-space rectangle and the
// map from that space to the screen.
struct ScreenFrame {
  Rect rect;      // own space
  ScreenMap map;  // own space -> screen (y up)
};

// The UI components of one object, found once instead of by a cast per
// component per frame (the draw pass and the raycasts visit every object every
// frame). Components are only ever added to an object, never removed on their
// own, so the object's component count tells when to look again.
//
// An object has one or two of each kind, so the lists keep that many in
// place: listing an object first shown mid-match (a screen's flag) takes no
// memory. More than that spill to the heap.
template <class T, size_t N = 2>
class PartList {
 public:
  void clear() {
    count_ = 0;
    spill_.clear();
  }
  void push_back(T* item) {
    if (count_ < N && spill_.empty()) {
      inline_[count_++] = item;
      return;
    }
    if (spill_.empty()) spill_.assign(inline_.begin(), inline_.begin() + count_);
    spill_.push_back(item);
  }
  T* const* begin() const { return spill_.empty() ? inline_.data() : spill_.data(); }
  T* const* end() const { return begin() + size(); }
  size_t size() const { return spill_.empty() ? count_ : spill_.size(); }
  bool empty() const { return size() == 0; }

 private:
  std::array<T*, N> inline_{};
  size_t count_ = 0;
  std::vector<T*> spill_;
};

struct UiParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  PartList<Graphic> graphics;  // in the order they were added
  PartList<Selectable> selectables;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  // Fixed size with both anchors at one point (the common case in code).
  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Stretch over the whole parent with the given insets (0 = fill exactly).
  void Stretch(float inset = 0.0f);

  Vec2 LocalScale() const;
  void SetLocalScale(Vec2 scale);

  // The rectangle in its own space (the pivot at the origin).
  Rect LocalRect() const;
  Vec2 Size() const { return {LocalRect().width, LocalRect().height}; }
  // Where the pivot lies in the parent rectangle's own space.
  Vec2 LocalPivotPosition() const;
  // Own space -> screen pixels.
  ScreenMap GetScreenMap() const;
  // The rectangle in screen pixels (scale applied; never negative in size).
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }
  Vec2 ScreenToLocal(Vec2 screen) const { return GetScreenMap().Inverse(screen); }
  // The pivot in screen pixels; setting it moves the anchored position so the
  // pivot lands there (a joystick that appears under the finger).
  Vec2 ScreenPosition() const { return GetScreenMap().offset; }
  void SetScreenPosition(Vec2 screen);

  // The nearest RectTransform above this one, or null at a canvas root.
  RectTransform* ParentRect() const;
  // The root canvas this rectangle is laid out in, or null when none.
  Canvas* RootCanvas() const;

  // Both computed in one walk when the parent's values are known, which is how
  // the canvas passes (drawing, raycasts) go down the tree.
  static Rect LocalRectIn(const RectTransform& rt, Vec2 parentSize);
  static Vec2 PivotPositionIn(const RectTransform& rt, const Rect& parentLocalRect);
  static ScreenMap ChildMap(const ScreenMap& parent, Vec2 pivotInParent, Vec2 childScale);
  // The frame of rt laid out in its parent's frame; a canvas root places
  // itself. Drawing and raycasts share it, so a control is hit where it is drawn.
  static ScreenFrame FrameIn(const RectTransform& rt, const ScreenFrame& parent, bool isRoot);

  const UiParts& Parts() const;
  // The RectTransform of a child object (null when it has none), cached.
  struct ChildRef {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    size_t componentCount = 0;
  };
  const std::vector<ChildRef>& ChildRects() const;

 private:
  mutable UiParts parts_;
  mutable size_t partsCount_ = static_cast<size_t>(-1);
  mutable std::vector<ChildRef> children_;
  mutable const SceneObject* parentObject_ = nullptr;
  mutable size_t parentCount_ = static_cast<size_t>(-1);
  mutable RectTransform* parentRect_ = nullptr;
};

// Adds a RectTransform to an object (and returns it), for scene assembly.
RectTransform& AddRectTransform(SceneObject& object);

}  // namespace engine::ui
