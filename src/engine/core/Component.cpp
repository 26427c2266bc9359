/*
 * Passes a component's requests on to the scene that owns its object, which keeps the time, the
 * random source and the routines.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Scene& Component::GetScene() const { return object_->GetScene(); }
const Time& Component::GetTime() const { return object_->GetScene().GetTime(); }
Random& Component::GetRandom() const { return object_->GetScene().GetRandom(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object there is no scene to tell, so only the flag changes.
  if (object_) object_->GetScene().EnableChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Scene& scene = GetScene();
  // A refused start logs a warning and returns an empty handle.
  if (!object_->ActiveInHierarchy() || destroyed_ || scene.tearingDown_) {
    Log::Warning("routine not started: object \"{}\" is inactive or being destroyed", object_->Name());
    return {};
  }
  return scene.Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  GetScene().Routines().Stop(handle);
  // Cleared so that the caller's handle no longer names the stopped routine.
  handle = {};
}

void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetScene().Routines().IsRunning(handle); }

}  // namespace engine
