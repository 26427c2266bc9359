#pragma once
// A node of the scene tree: name, active flag, parent and children, a 2D
// transform, a physics layer and tag, and its components. Objects live in the
// scene's stable storage; pointers to them stay valid until destroyed.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// Tags are small integers the game defines; 0 is untagged.
using Tag = int;
inline constexpr Tag kUntagged = 0;

struct Transform {
  Vec2 localPosition;
  Vec2 localScale{1.0f, 1.0f};
  float localRotation = 0.0f;  // degrees, counter-clockwise
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name, uint32_t id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint32_t Id() const { return id_; }
  Scene& GetScene() const { return scene_; }

  // --- Activation ------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Takes effect at once: OnEnable / OnDisable run down the hierarchy before
  // this returns, and deactivation ends the routines of the affected objects.
  void SetActive(bool active);
  // Deferred: the object and its children are removed at the frame's end.
  void Destroy();
  bool IsDestroyed() const { return destroyPending_; }

  // --- Hierarchy -------------------------------------------------------------
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  size_t ChildCount() const { return children_.size(); }
  // Reparents; with worldPositionStays the world position is kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = false);
  // Index among the parent's children.
  int SiblingIndex() const;
  // Moves this object among its siblings (clamped to the range); children are
  // drawn and hit in order, so the last sibling is drawn on top.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // --- Transform -------------------------------------------------------------
  Transform transform;
  Vec2 Position() const;
  void SetPosition(Vec2 world);
  float Rotation() const;
  Vec2 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  int layer = 0;
  Tag tag = kUntagged;

  // --- Components ------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a class derived from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    constexpr bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    constexpr bool late = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    Attach(std::move(owned), update, late);
    return ref;
  }

  // The answer of the last look-up is kept with its type: game code asks the
  // same object for the same kind many times a frame (what a collider that
  // was hit belongs to), and a type test costs far more than the reuse.
  // Components are only ever appended (which forgets the answer) or marked
  // destroyed (which the reuse checks), so the kept answer is the search's.
  template <class T>
  T* GetComponent() const {
    constexpr bool keep = std::is_base_of_v<Component, T>;  // an interface is looked up afresh
    if constexpr (keep) {
      if (lookup_.type == &kTypeKey<T> && (!lookup_.found || !lookup_.found->destroyed_))
        return static_cast<T*>(const_cast<Component*>(lookup_.found));
    }
    T* result = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        result = t;
        break;
      }
    if constexpr (keep) lookup_ = {&kTypeKey<T>, result};
    return result;
  }

  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (SceneObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c, bool update, bool late);
  void RefreshActive(bool parentActive);

  // One address per component type, to name the kind a kept answer is for.
  template <class T>
  static constexpr char kTypeKey = 0;
  struct Lookup {
    const void* type = nullptr;
    const Component* found = nullptr;
  };

  Scene& scene_;
  std::string name_;
  uint32_t id_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroyCallbacksDone_ = false;
  mutable Lookup lookup_;  // GetComponent's last answer
};

}  // namespace engine
