#pragma once
// The scene-singleton pattern: a component registers itself as the single
// instance of its type in its own scene during its creation step; a second
// copy in the same scene destroys its own object. The registration is
// cleared when the registered component is destroyed, and a scene in another
// test, or beside this one, has its own.
//
//   class GameManager : public engine::SceneSingleton<GameManager> {
//     void Awake() override { if (!RegisterInstance()) return; ... }
//   };
//   GameManager::Instance()  // in the active scene (Scene.h); non-owning; never cache it
//   GameManager::Ref()       // the same, stopping with a message naming what to add when missing
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

[[noreturn]] void MissingSingleton(const std::string& typeName);

template <class T>
class SceneSingleton : public Component {
 public:
  static T* Instance() {
    const Scene* scene = Scene::Active();
    return scene ? Instance(*scene) : nullptr;
  }
  static T* Instance(const Scene& scene) { return static_cast<T*>(scene.Singleton(slot_)); }
  static T& Ref() {
    T* t = Instance();
    if (!t) [[unlikely]] MissingSingleton(TypeName<T>());
    return *t;
  }

 protected:
  ~SceneSingleton() override {
    // Compared as the base: the derived part is already gone here.
    if (IsInstance()) registeredIn_->SetSingleton(slot_, nullptr);
  }
  // True when this component became the instance; false when another one is
  // registered in this scene, in which case this component's object is
  // destroyed.
  bool RegisterInstance() {
    Scene& scene = GetScene();
    if (slot_ == kNoSlot) slot_ = Scene::NewSingletonSlot(TypeName<T>());
    Component* current = scene.Singleton(slot_);
    if (current == nullptr || current == this) {
      scene.SetSingleton(slot_, this);
      registeredIn_ = &scene;
      return true;
    }
    Object().Destroy();
    return false;
  }
  bool IsInstance() const { return registeredIn_ && registeredIn_->Singleton(slot_) == this; }

 private:
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  static inline size_t slot_ = kNoSlot;
  Scene* registeredIn_ = nullptr;
};

}  // namespace engine
