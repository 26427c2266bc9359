#pragma once
// Recognises swipes from the raw pointers: a press that travels at least
// `minDistance` pixels within `maxSeconds` is one swipe, reported once per
// press, as soon as it is long enough. Its heading is one of four axes, or a
// diagonal when the movement lies within `diagonalTolerance` degrees of 45°
// (kept narrow, so a roughly straight swipe reads as straight).
//
// With a `surface` set, only presses that begin over that UI object (or over
// no UI at all) count, so a finger on a button or on the d-pad is no swipe.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace packages {

enum class SwipeDirection : int {
  None = 0, Up = 1, Down = 2, Left = 3, Right = 4, UpLeft = 5, UpRight = 6, DownLeft = 7, DownRight = 8
};

class SwipeDetector : public engine::Component {
 public:
  // Raised once per recognised swipe, by whichever detector saw it.
  static inline engine::StaticEvent<SwipeDirection> OnSwipeDetected{"SwipeDetector::OnSwipeDetected"};

  float minDistance = 60.0f;        // pixels
  float maxSeconds = 0.6f;          // a slower drag is no swipe
  float diagonalTolerance = 10.0f;  // degrees either side of a diagonal
  engine::SceneObject* surface = nullptr;
  engine::Input* input = nullptr;   // null: the located one

  // The swipe a movement reads as (None for no movement).
  static SwipeDirection Classify(engine::Vec2 delta, float diagonalToleranceDegrees);

  void Update() override;
  void OnDisable() override { tracking_ = false; }

 private:
  bool StartsOnSurface(engine::Vec2 position) const;

  bool tracking_ = false;
  bool reported_ = false;
  int pointerId_ = -1;
  engine::Vec2 start_;
  double startTime_ = 0.0;
};

}  // namespace packages
