/*
 * Plays code-defined clips on independent layers, turning elapsed seconds into normalised time and
 * sampling the current state's clip. Play picks a state and shows its pose at once; LateUpdate
 * then feeds Advance, which moves time, follows the next links and samples again. A layer refers
 * to its state by index, so adding states does not disturb what is playing. Float parameters are
 * shared by the layers and scale speed at each advance.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine::ui {

Animator::Animator() { AddLayer("Base Layer"); }

int Animator::AddLayer(std::string name) {
  Layer l;
  l.name = std::move(name);
  layers_.push_back(std::move(l));
  return static_cast<int>(layers_.size()) - 1;
}

// An index outside the layers falls back to layer 0. Reusing a name replaces only the clip: speed,
// parameter, next and the state's index stay, so a layer playing it carries on.
Animator::State& Animator::AddState(std::string name, AnimationClip clip, int layer) {
  if (layer < 0 || layer >= LayerCount()) layer = 0;
  Layer& l = layers_[static_cast<size_t>(layer)];
  if (State* existing = Find(l, name)) {
    existing->clip = std::move(clip);
    return *existing;
  }
  State s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  l.states.push_back(std::move(s));
  return l.states.back();
}

Animator::State* Animator::Find(Layer& layer, std::string_view name, int* index) {
  for (size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].name == name) {
      if (index) *index = static_cast<int>(i);
      return &layer.states[i];
    }
  }
  return nullptr;
}

bool Animator::HasState(std::string_view name, int layer) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    for (const auto& s : layers_[i].states)
      if (s.name == name) return true;
  }
  return false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    Layer& l = layers_[i];
    int index = -1;
    if (!Find(l, state, &index)) continue;
    const bool same = index == l.current;
    l.current = index;
    // kKeepTime is minus infinity, so real start times, negative ones included, remain usable.
    if (normalizedTime != kKeepTime) l.time = normalizedTime;
    else if (!same) l.time = 0.0f;
    // Forced, because the new state may start at the same time the old one was last sampled at,
    // and the unforced path would skip it.
    SampleLayer(l, true);
    return;
  }
  Log::Warning("Animator on '{}' has no state '{}' (layer {})", Object().Name(), state, layer);
}

void Animator::SetFloat(std::string_view name, float value) {
  for (auto& f : floats_)
    if (f.first == name) { f.second = value; return; }
  floats_.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
  for (const auto& f : floats_)
    if (f.first == name) return f.second;
  return 0.0f;
}

// Searches floats_ itself instead of calling GetFloat, whose 0 for an unknown name would freeze
// the state.
float Animator::SpeedOf(const State& s) const {
  if (s.speedParameter.empty()) return s.speed;
  for (const auto& f : floats_)
    if (f.first == s.speedParameter) return s.speed * f.second;
  return s.speed;  // parameter never set: plays at its own speed
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current < 0) return {};
  const State& s = l.states[static_cast<size_t>(l.current)];
  return {s.name, l.time, s.clip.length};
}

void Animator::SampleLayer(Layer& l, bool force) {
  if (l.current < 0) return;
  const State& s = l.states[static_cast<size_t>(l.current)];
  float t = l.time;
  // Floor wraps in both directions: 1.25 becomes 0.25, and -0.25 becomes 0.75 when playing
  // backwards.
  if (s.clip.loop) t -= std::floor(t);
  else t = std::fmin(1.0f, std::fmax(0.0f, t));
  if (!force && t == l.sampled) return;  // resting at an end: nothing moves
  l.sampled = t;
  s.clip.Sample(t);
}

void Animator::Advance(float dt) {
  for (Layer& l : layers_) {
    if (l.current < 0) continue;
    const State* s = &l.states[static_cast<size_t>(l.current)];
    // Keeps the division below finite for a clip of zero or negative length.
    const float length = s->clip.length > 0.0f ? s->clip.length : 1e-6f;
    l.time += dt * SpeedOf(*s) / length;
    if (!s->clip.loop && l.time >= 1.0f && !s->next.empty()) {
      int next = -1;
      if (Find(l, s->next, &next) && next != l.current) {
        // Sample the end pose first so the last frame of the clip is shown.
        l.sampled = std::numeric_limits<float>::quiet_NaN();
        SampleLayer(l, true);
        // Carries the surplus over in seconds: time 1.2 on a 0.5 s clip leaves 0.1 s, which starts
        // a 0.4 s clip at 0.25.
        const float over = (l.time - 1.0f) * length;
        l.current = next;
        const State& n = l.states[static_cast<size_t>(next)];
        l.time = n.clip.length > 0.0f ? over / n.clip.length : 0.0f;
      }
    }
    SampleLayer(l, false);
  }
}

void Animator::LateUpdate() { Advance(unscaledTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime()); }

}  // namespace engine::ui
