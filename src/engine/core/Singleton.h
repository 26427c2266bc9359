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
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }
  // True when this component became the instance; false when another one is
  // registered, in which case this component's object is destroyed.
  bool RegisterInstance() {
    if (instance_ == nullptr || instance_ == static_cast<T*>(this)) {
      instance_ = static_cast<T*>(this);
      return true;
    }
    Object().Destroy();
    return false;
  }
  bool IsInstance() const { return instance_ == static_cast<const T*>(this); }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace engine
