#pragma once
// A short animation written in code: a length in seconds and a set of tweens,
// each driving one property (a position, a scale, an alpha) over a part of the
// clip's normalised time. Sampling at a time sets every property to its value
// at that time, so a clip can be scrubbed, jumped to its end or run backwards.
//
//   AnimationClip show{0.3f};
//   show.Tween([&rt](Vec2 p) { rt.anchoredPosition = p; }, Vec2{0, -400}, Vec2{0, 0}, Ease::OutBack);
//   show.Tween([&group](float a) { group.alpha = a; }, 0.0f, 1.0f);
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, SmoothStep };

float ApplyEase(Ease ease, float t);

inline float Interpolate(float a, float b, float t) { return Lerp(a, b, t); }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

class AnimationClip {
 public:
  explicit AnimationClip(float lengthSeconds = 1.0f, bool looping = false) : length(lengthSeconds), loop(looping) {}

  float length;  // seconds at speed 1
  bool loop;

  // From `from` to `to` while the clip's normalised time runs from `start` to
  // `end` (held before and after).
  template <class T, class Setter>
  AnimationClip& Tween(Setter set, T from, T to, Ease ease = Ease::Linear, float start = 0.0f, float end = 1.0f) {
    tracks_.push_back([set = std::move(set), from, to, ease, start, end](float t) {
      const float span = end - start;
      const float local = span > 0.0f ? (t - start) / span : (t >= end ? 1.0f : 0.0f);
      set(Interpolate(from, to, ApplyEase(ease, std::fmin(1.0f, std::fmax(0.0f, local)))));
    });
    return *this;
  }
  // Any function of the normalised time (a frame flip, a colour cycle).
  AnimationClip& Custom(std::function<void(float)> sample) {
    tracks_.push_back(std::move(sample));
    return *this;
  }

  // Sets every driven property to its value at normalised time t in [0, 1].
  void Sample(float t) const {
    for (const auto& track : tracks_) track(t);
  }
  bool Empty() const { return tracks_.empty(); }

 private:
  std::vector<std::function<void(float)>> tracks_;
};

}  // namespace engine::ui
