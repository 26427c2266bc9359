/*
 * Owns the scene's objects and takes their components from Awake through to OnDestroy. Flags on
 * the component record how far it has come and change before the matching callback runs, so a
 * callback that re-enters this code does not set off the same step twice. Step runs the phases in
 * a fixed order and leaves freeing to FlushDestroyed at its end, because the update lists hold
 * bare pointers. A static list of live scenes supplies a new active scene when the current one
 * dies.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

// Indexed by singleton slot and shared by all scenes, so a slot means the same type in each of
// them.
std::vector<std::string>& SingletonTypeNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

Scene::Scene(uint64_t seed) : random_(seed) {
  updaters_.reserve(256);
  lateUpdaters_.reserve(256);
  startQueue_.reserve(256);
  // Appended in creation order, so the destructor can fall back on the newest live scene through
  // back().
  LiveScenes().push_back(this);
  active_ = this;
}

Scene::~Scene() {
  {
    // The inner block ends this scope before active_ is corrected below; the scope's exit may put
    // this scene back as active.
    ActiveScope scope(this);
    tearingDown_ = true;
    routines_.StopEverything();
    // Index walks: a callback may add components (refused, but stored on
    // their object) while the lists are walked.
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& o = *objects_[i];
      for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (!c.live_) continue;
        c.live_ = false;
        c.OnDisable();
      }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& o = *objects_[i];
      for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (!c.awoken_) continue;
        c.awoken_ = false;
        c.OnDestroy();
      }
    }
    // Ends routines started by the callbacks above. It has to come before objects_ is cleared,
    // since releasing a routine writes to its owner's counter.
    routines_.StopEverything();
    // Cleared here and not left to member destruction, so component destructors still find this
    // scene active and its other members alive.
    objects_.clear();
    refused_.clear();
  }
  auto& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (active_ == this) active_ = live.empty() ? nullptr : live.back();
}

size_t Scene::LiveCount() { return LiveScenes().size(); }

// Scenes are separated by semicolons and names within one by commas, as in "A, B; C"; scenes
// without singletons are left out.
std::string Scene::LiveSingletonNames() {
  std::string names;
  for (const Scene* s : LiveScenes()) {
    const std::string here = s->SingletonNames();
    if (here.empty()) continue;
    if (!names.empty()) names += "; ";
    names += here;
  }
  return names;
}

size_t Scene::NewSingletonSlot(std::string typeName) {
  SingletonTypeNames().push_back(std::move(typeName));
  return SingletonTypeNames().size() - 1;
}

void Scene::SetSingleton(size_t slot, Component* c) {
  // Setting slot 3 in an empty table grows it to 4 entries, with slots 0 to 2 null.
  if (slot >= singletons_.size()) singletons_.resize(slot + 1, nullptr);
  singletons_[slot] = c;
}

std::string Scene::SingletonNames() const {
  std::string names;
  for (size_t i = 0; i < singletons_.size(); ++i) {
    if (!singletons_[i]) continue;
    if (!names.empty()) names += ", ";
    names += SingletonTypeNames()[i];
  }
  return names;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  if (tearingDown_) {
    Log::Error(
        "Scene: CreateObject(\"{}\") refused while the scene is torn down (called from an OnDisable or "
        "OnDestroy); the object would never run: create it before the scene ends, or check Scene::TearingDown()",
        name);
    // The caller needs a reference to a real object, so one is made and kept until the destructor
    // ends. It stays out of objects_, so no walk reaches it, and the parent is ignored.
    refused_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextId_++));
    return *refused_.back();
  }
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextId_++));
  SceneObject& o = *objects_.back();
  if (parent) o.SetParent(parent);
  return o;
}

void Scene::Attached(Component& c, bool update, bool late) {
  if (tearingDown_) {
    Log::Error(
        "Scene: AddComponent on \"{}\" refused while the scene is torn down (called from an OnDisable or "
        "OnDestroy); the component gets no callbacks: add it before the scene ends, or check Scene::TearingDown()",
        c.object_->Name());
    // Makes BecameActive turn the component away; it is not put in the update lists either.
    c.destroyed_ = true;
    return;
  }
  c.wantsUpdate_ = update;
  c.wantsLateUpdate_ = late;
  if (update) updaters_.push_back(&c);
  if (late) lateUpdaters_.push_back(&c);
  // A component added to an object already due for destruction gets no Awake, and FlushDestroyed
  // drops it from the lists.
  if (c.object_->destroyPending_) c.destroyed_ = true;
  // Before the first Step nothing is awoken here; Step does it for the assembled scene.
  if (playing_ && c.object_->ActiveInHierarchy()) BecameActive(c);
}

void Scene::BecameActive(Component& c) {
  if (!playing_ || c.destroyed_) return;
  ActiveScope scope(this);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked after Awake because Awake may have disabled, deactivated or destroyed the component,
  // or already enabled it through EnableChanged.
  if (c.enabled_ && !c.live_ && c.object_->ActiveInHierarchy() && !c.destroyed_) {
    c.live_ = true;
    c.OnEnable();
    QueueStart(c);
  }
}

void Scene::BecameInactive(Component& c) {
  ActiveScope scope(this);
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // Runs even for a component that was not live, since disabling alone leaves its routines
  // running, and after OnDisable to catch any started there.
  routines_.StopAll(&c);
}

// Before Awake, or on an inactive object, a change of enabled_ has no effect here; BecameActive
// reads the flag later.
void Scene::EnableChanged(Component& c) {
  if (!playing_ || !c.awoken_ || !c.object_->ActiveInHierarchy()) return;
  ActiveScope scope(this);
  if (c.enabled_ && !c.live_ && !c.destroyed_) {
    c.live_ = true;
    c.OnEnable();
    QueueStart(c);
  } else if (!c.enabled_ && c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
}

void Scene::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void Scene::RunStarts() {
  // A Start may enable or create components; they are started in this pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Cleared before the checks, so a component disabled before its Start is skipped now and can
    // queue again when enabled.
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Scene::Step(float unscaledDelta) {
  active_ = this;  // kept after the step: code between frames reads this scene
  time_.BeginFrame(unscaledDelta);
  if (!playing_) {
    // Set before the loop, as BecameActive does nothing while the scene is not playing.
    playing_ = true;
    // Creation steps of the assembled scene, in creation order.
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& o = *objects_[i];
      if (!o.ActiveInHierarchy()) continue;
      for (size_t k = 0; k < o.components_.size(); ++k) BecameActive(*o.components_[k]);
    }
  }
  RunStarts();
  if (physics_) physics_->RunPhase(*this);
  // The count is fixed up front, so components added during an Update wait for the next frame,
  // where RunStarts comes first. Indexing survives the list growing.
  for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
    Component* c = updaters_[i];
    if (c->live_ && c->started_ && !c->destroyed_) c->Update();
  }
  routines_.RunTimedPhase();
  for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
    Component* c = lateUpdaters_[i];
    // A component added during this frame's Update may already be in this list; started_ holds it
    // back until its Start has run.
    if (c->live_ && c->started_ && !c->destroyed_) c->LateUpdate();
  }
  if (render_) render_->RunPhase(*this);
  routines_.RunEndOfFramePhase();
  if (destroyQueued_) FlushDestroyed();
}

void Scene::BroadcastApplicationPause(bool paused) {
  ActiveScope scope(this);
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (!o.ActiveInHierarchy()) continue;
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      // Tests awoken_ and not live_, so disabled components on an active object hear it too.
      if (c.awoken_ && !c.destroyed_) c.OnApplicationPause(paused);
    }
  }
}

// Skips objects due for destruction, so a replacement with the same name is found within the same
// frame.
SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->Name() == name) return o.get();
  return nullptr;
}

void Scene::FlushDestroyed() {
  // Callbacks first, while every object is still there to be looked at. An
  // OnDestroy may destroy more objects: loop until none is left.
  do {
    // Cleared before the walk, so a destroy requested by a callback sets it again and brings
    // another pass; destroyCallbacksDone_ keeps finished objects out of that pass.
    destroyQueued_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& o = *objects_[i];
      if (!o.destroyPending_ || o.destroyCallbacksDone_) continue;
      o.destroyCallbacksDone_ = true;
      for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        BecameInactive(c);
        if (c.awoken_) {
          c.awoken_ = false;
          c.OnDestroy();
        }
        // BecameInactive stopped the earlier routines; this ends any that OnDestroy started.
        routines_.StopAll(&c);
      }
    }
  } while (destroyQueued_);
  auto gone = [](Component* c) { return c->destroyed_; };
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), gone), updaters_.end());
  lateUpdaters_.erase(std::remove_if(lateUpdaters_.begin(), lateUpdaters_.end(), gone), lateUpdaters_.end());
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone), startQueue_.end());
  for (auto& o : objects_) {
    if (!o->destroyPending_) continue;
    // Only a surviving parent needs its child list mended. This reads parent_, so it must precede
    // the freeing below.
    if (o->parent_ && !o->parent_->destroyPending_) {
      auto& s = o->parent_->children_;
      s.erase(std::remove(s.begin(), s.end(), o.get()), s.end());
    }
  }
  // Erase in one pass; destructors of components run here.
  std::vector<std::unique_ptr<SceneObject>> doomed;
  // Stable, because Find and the first-frame Awake pass depend on creation order: A, B, C with B
  // doomed becomes A, C.
  auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyPending_; });
  doomed.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
  objects_.erase(keep, objects_.end());
  // By now objects_ holds just the survivors, so a destructor that looks through the scene meets
  // no half-destroyed object.
  doomed.clear();
}

}  // namespace engine
