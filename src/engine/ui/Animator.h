#pragma once
// A small animation state machine: named states on layers, each playing a
// code-defined clip. Each layer has one current state and its normalised time
// (0 = start, 1 = end of the clip; not clamped, so callers can tell a clip
// that ran out). A state's speed can be multiplied by a float parameter; a
// parameter of -1 plays the clip backwards, which is how a panel that slid in
// slides out again. Non-looping clips hold their first or last pose outside
// [0, 1]; a state may name a next state to move to when it ends going forward.
//
// Play samples the new pose at once, so a pose set by Play is visible in the
// frame it was asked for even when the animator is then disabled; time then
// advances in LateUpdate (game time, or real time with unscaledTime).
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine::ui {

class Animator : public Component {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  struct State {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::string speedParameter;  // "" = none
    std::string next;            // "" = stay at the end
  };
  struct StateInfo {
    std::string_view name;  // "" when the layer has no state yet
    float normalizedTime = 0.0f;
    float length = 0.0f;
  };

  bool unscaledTime = false;

  Animator();

  // Layer 0 exists from the start; returns the new layer's index.
  int AddLayer(std::string name);
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  // The returned state is for setting speed, parameter and next; it stays
  // valid until the next AddState on that layer.
  State& AddState(std::string name, AnimationClip clip, int layer = 0);
  // The first state on any layer, and which layer it is on.
  bool HasState(std::string_view name, int layer = -1) const;

  // Plays a state on a layer (-1 = the first layer that has it) from a
  // normalised time; without a time, a state already playing continues and
  // any other one starts from 0. An unknown state logs a warning.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  StateInfo GetCurrentStateInfo(int layer) const;

  // Advances every layer by dt seconds (LateUpdate does this each frame).
  void Advance(float dt);
  void LateUpdate() override;

 private:
  struct Layer {
    std::string name;
    std::vector<State> states;
    int current = -1;
    float time = 0.0f;
    float sampled = std::numeric_limits<float>::quiet_NaN();
  };
  State* Find(Layer& layer, std::string_view name, int* index = nullptr);
  void SampleLayer(Layer& layer, bool force);
  float SpeedOf(const State& s) const;

  std::vector<Layer> layers_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine::ui
