/*
 * Links scene objects into a tree and works out, by recursion over it, where an object stands in
 * the world and whether it is active. Transform reads climb through parent_ to the root, while
 * activation and destruction run down through children_. Activity is cached in activeInHierarchy_,
 * which RefreshActive recomputes after SetActive or SetParent. Destroy only sets flags and leaves
 * the removal to the scene.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, uint32_t id)
    : scene_(scene), name_(std::move(name)), id_(id) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> c, bool update, bool late) {
  Component& ref = *c;
  ref.object_ = this;
  lookup_ = {};  // a kind that was missing may be here now
  // The move hands over only the pointer, so ref stays valid for the call below.
  components_.push_back(std::move(c));
  scene_.Attached(ref, update, late);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Stops the walk where nothing changes: a child switched off by itself stays off when its parent
  // comes on, and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) scene_.BecameActive(c);
    else scene_.BecameInactive(c);
    if (activeInHierarchy_ != now) return;  // a callback flipped us back; it already propagated
  }
  // Passes the current flag rather than now, because a child's callback may have flipped this
  // object during the loop.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void SceneObject::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  for (auto& c : components_) c->destroyed_ = true;
  for (SceneObject* child : children_) child->Destroy();
  scene_.destroyQueued_ = true;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Read before parent_ changes, since Position() climbs through the old parent.
  const Vec2 world = Position();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) SetPosition(world);
  // The dying parent has already walked its children, so a late arrival must be marked here.
  if (parent_ && parent_->destroyPending_) Destroy();
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const auto it = std::find(s.begin(), s.end(), this);
  if (it == s.end()) return;
  s.erase(it);
  // Clamped after the erase, so the upper bound means last: moving A to 2 in A B C leaves B C,
  // then gives B C A.
  const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
  s.insert(s.begin() + static_cast<long>(at), this);
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
  const Vec2 scaled{local.x * transform.localScale.x, local.y * transform.localScale.y};
  const Vec2 rotated = transform.localRotation == 0.0f ? scaled : Rotate(scaled, transform.localRotation);
  const Vec2 inParent = transform.localPosition + rotated;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  // Undoes TransformPoint in reverse: ancestors first, then offset, rotation and scale. An axis
  // with zero scale cannot be inverted and yields 0.
  const Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec2 p = inParent - transform.localPosition;
  if (transform.localRotation != 0.0f) p = Rotate(p, -transform.localRotation);
  const Vec2 s = transform.localScale;
  return {s.x != 0.0f ? p.x / s.x : 0.0f, s.y != 0.0f ? p.y / s.y : 0.0f};
}

Vec2 SceneObject::Position() const {
  return parent_ ? parent_->TransformPoint(transform.localPosition) : transform.localPosition;
}

void SceneObject::SetPosition(Vec2 world) {
  transform.localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float SceneObject::Rotation() const {
  return transform.localRotation + (parent_ ? parent_->Rotation() : 0.0f);
}

Vec2 SceneObject::LossyScale() const {
  const Vec2 s = transform.localScale;
  if (!parent_) return s;
  const Vec2 p = parent_->LossyScale();
  return {s.x * p.x, s.y * p.y};
}

}  // namespace engine
