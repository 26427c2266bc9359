#pragma once
// The base of every scene component. The scene calls the virtual callbacks
// at fixed points of the frame (see Scene.h); a component overrides the ones
// it needs. Update and LateUpdate are opt-in: only components whose class
// overrides them are put in the scene's update lists.
#include <cstdint>

#include "engine/core/Routine.h"

namespace engine {

class Scene;
class SceneObject;
class Time;
class Random;
class Collider2D;  // engine/physics

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  const Time& GetTime() const;
  Random& GetRandom() const;

  bool Enabled() const { return enabled_; }
  // Disabling runs OnDisable; the component's routines keep running (they end
  // with the object's deactivation, not the component's).
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return live_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // --- Callbacks -------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Scene;
  friend class SceneObject;
  friend class RoutineScheduler;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;
  int runningRoutines_ = 0;
};

}  // namespace engine
