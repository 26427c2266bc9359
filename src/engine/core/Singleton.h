#pragma once
// The scene-singleton pattern: a component registers itself as the single
// instance in its creation step; a second copy destroys its own object. The
// registration is cleared when the registered component is destroyed, so a
// fresh scene (every test builds one) starts with no instance.
//
//   class GameManager : public engine::SceneSingleton<GameManager> {
//     void Awake() override { if (!RegisterInstance()) return; ... }
//   };
//   GameManager::Instance()  // non-owning; never cache it
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
class SceneSingleton : public Component {
 public:
  static T* Instance() { return instance_; }

 protected:
  ~SceneSingleton() override {
    // Compared as the base: the derived part is already gone here.
    if (registered_ == this) {
      registered_ = nullptr;
      instance_ = nullptr;
    }
  }
  // True when this component became the instance; false when another one is
  // registered, in which case this component's object is destroyed.
  bool RegisterInstance() {
    if (registered_ == nullptr || registered_ == this) {
      registered_ = this;
      instance_ = static_cast<T*>(this);
      return true;
    }
    Object().Destroy();
    return false;
  }
  bool IsInstance() const { return registered_ == this; }

 private:
  static inline T* instance_ = nullptr;
  static inline SceneSingleton* registered_ = nullptr;
};

}  // namespace engine
