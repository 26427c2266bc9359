#pragma once
// The scene: owns every object, runs the frame, and hosts per-scene systems
// (physics world, renderer) that plug into fixed phases.
//
// Frame order of Step(dt):
//   1. creation steps (Awake, then OnEnable) of every component not yet created
//      -- on the first frame, all of them before any first-frame step;
//   2. first-frame steps (Start) of components enabled since the last frame;
//   3. physics phase (bodies move, then trigger-enter contacts);
//   4. Update;
//   5. routines waiting on time, a frame or a condition;
//   6. LateUpdate;
//   7. render phase;
//   8. end-of-frame routines;
//   9. deferred destroys.
// After the first frame a component added to an active object gets its
// creation step at once, and its first-frame step before its first Update.
//
// While the scene tears down (its destructor runs every OnDisable, then every
// OnDestroy) creating objects or adding components is refused with an error
// line: the new object would never run. Create what outlives a scene outside
// it, or check TearingDown() first.
//
// Scene singletons (engine/core/Singleton.h) register in their own scene, so
// two scenes can live side by side. The scene looked in by a bare Instance()
// is the active one: the scene whose callbacks are running, else the one
// stepped (or made active) last, else the newest live scene. Code outside a
// frame that drives one of two live scenes makes it active first.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

class Scene;

// A system that runs at a fixed point of the frame (physics, rendering).
class FramePhase {
 public:
  virtual ~FramePhase() = default;
  virtual void RunPhase(Scene& scene) = 0;
};

class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  void Step(float unscaledDelta);
  // True once the first Step has begun.
  bool Playing() const { return playing_; }
  // True while the destructor runs the components' last callbacks.
  bool TearingDown() const { return tearingDown_; }

  static Scene* Active() { return active_; }
  void MakeActive() { active_ = this; }
  // Scenes alive in the process (a test that ends with one alive leaks it).
  static size_t LiveCount();
  // The singletons registered in every live scene, for leak reports.
  static std::string LiveSingletonNames();

  // The singleton registered in a slot (Singleton.h hands out the slots).
  Component* Singleton(size_t slot) const { return slot < singletons_.size() ? singletons_[slot] : nullptr; }
  void SetSingleton(size_t slot, Component* c);
  // The type names of the singletons registered here, for leak reports.
  std::string SingletonNames() const;
  static size_t NewSingletonSlot(std::string typeName);

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  RoutineScheduler& Routines() { return routines_; }

  void SetPhysicsPhase(FramePhase* phase) { physics_ = phase; }
  void SetRenderPhase(FramePhase* phase) { render_ = phase; }

  // The app paused (true) or resumed (false): every live component hears it.
  void BroadcastApplicationPause(bool paused);

  // First object with that name, in creation order (inactive ones included).
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!includeInactive && !o->ActiveInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  size_t UpdateListSize() const { return updaters_.size(); }

  // Per-scene services by type (the physics world, the renderer...).
  template <class T>
  void SetService(T* service) {
    for (auto& e : services_)
      if (e.first == &kTypeKey<T>) { e.second = service; return; }
    services_.emplace_back(&kTypeKey<T>, service);
  }
  template <class T>
  T* GetService() const {
    for (const auto& e : services_)
      if (e.first == &kTypeKey<T>) return static_cast<T*>(e.second);
    return nullptr;
  }

 private:
  friend class SceneObject;
  friend class Component;
  // Makes this scene the active one while its callbacks run from outside a
  // step (activation, pause, teardown), and restores the previous after.
  class ActiveScope {
   public:
    explicit ActiveScope(Scene* scene) : previous_(active_) { active_ = scene; }
    ~ActiveScope() { active_ = previous_; }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;

   private:
    Scene* previous_;
  };
  static inline Scene* active_ = nullptr;

  template <class T>
  static inline const char kTypeKey = 0;

  void Attached(Component& c, bool update, bool late);
  void BecameActive(Component& c);
  void BecameInactive(Component& c);
  void EnableChanged(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void FlushDestroyed();
  void DestroyNow(SceneObject& o);

  Time time_;
  Random random_;
  RoutineScheduler routines_{time_};
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<std::pair<const void*, void*>> services_;
  std::vector<Component*> singletons_;
  std::vector<std::unique_ptr<SceneObject>> refused_;  // made during teardown; never run
  FramePhase* physics_ = nullptr;
  FramePhase* render_ = nullptr;
  uint32_t nextId_ = 1;
  bool playing_ = false;
  bool destroyQueued_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
