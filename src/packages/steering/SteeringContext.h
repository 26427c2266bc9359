#pragma once
// The decision context of one agent: it owns the interest and danger maps
// (ContextMap.h), asks the behaviours on its scene object to paint them, and
// keeps the decided direction until the next evaluation.
//
// Evaluations run on the context's own schedule, in game time, at the update
// frequency (evaluations per second); between them DecidedDirection() reads
// the last decision. Changing the frequency keeps the time already waited, so
// a caller may set it every frame without starving the schedule. The first
// evaluation happens on the first frame.
//
// With something perceived, the way the agent already goes (its last
// decision, else its displacement since the last evaluation) adds a little
// interest and is favoured by the commitment: without food the agent keeps
// going, masked by danger it turns the least way, and it does not flip
// between two near-equal ways. With nothing perceived the decision is zero.
//
// Typical set-up for a snake: on its scene object a context (mode FourWay,
// as it has four headings) and four behaviours: a danger SeekBehaviour whose
// list holds the tail markers and the other snakes' heads, an interest one
// whose list is a fixed 20 entries overwritten with the pellets found each
// frame, a FollowBehaviour aimed at the arena centre and switched on beyond
// the edge, and an EvadeBehaviour whose first entry is the pursuer. The owner
// reads DecidedDirection() every frame and sets the update frequency from its
// share of the decision budget.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "packages/steering/ContextMap.h"

namespace packages {

class SteeringBehaviour;

class SteeringContext : public engine::Component {
 public:
  static constexpr int kMaxBehaviours = 8;

  explicit SteeringContext(int slots = 16) : map_(slots) {}

  // --- Configuration (set at assembly) ---------------------------------------
  SteeringMode mode = SteeringMode::Interpolated;
  // Danger a slot may carry and stay open. Danger falls from the weight at
  // the agent to zero at the outer radius, so 0.5 closes a heading with a
  // tail within half the sensing radius on it: near enough to matter before
  // the next evaluation, far enough to let food beside a tail be eaten.
  float dangerThreshold = 0.5f;
  float momentumWeight = 0.1f;    // interest toward the current way of travel
  float commitment = 0.3f;        // see ContextMap::SetCommitment
  float reopenFactor = 0.75f;     // see ContextMap::SetReopenFactor
  float shadowSpreadDegrees = 25; // see ContextMap::SetShadowSpread

  void SetSlotCount(int slots) { map_.SetSlotCount(slots); }

  // Evaluations per second; zero or less stops evaluating (the last decision stays).
  void SetUpdateFrequency(float perSecond) { updateFrequency_ = perSecond; }
  float UpdateFrequency() const { return updateFrequency_; }

  // --- Reading the decision --------------------------------------------------
  // A unit vector, or zero when nothing was perceived at the last evaluation.
  engine::Vec2 DecidedDirection() const { return decided_; }
  int64_t EvaluationCount() const { return evaluations_; }
  const ContextMap& Map() const { return map_; }

  // Forgets the last decision and motion and evaluates on the next frame,
  // for an agent that was just placed elsewhere. Done on every activation.
  void ResetDecision();

  // Evaluates now, outside the schedule.
  void Evaluate();
  // Evaluates at this context's next frame step, then carries on with the
  // schedule: for an owner that has just switched a behaviour on or off, so
  // the change is not left waiting for up to a whole interval.
  void RequestEvaluation() { due_ = true; }

  // Looks again for the behaviours on this object (done on the first frame
  // and on the first evaluation; call it after adding one later).
  void RefreshBehaviours();

  void OnEnable() override { ResetDecision(); }
  void Start() override;
  void Update() override;

 private:
  ContextMap map_;
  std::array<const SteeringBehaviour*, kMaxBehaviours> behaviours_{};
  int behaviourCount_ = 0;
  bool gathered_ = false;
  float updateFrequency_ = 1.0f;
  float sinceEvaluation_ = 0.0f;
  bool due_ = true;
  bool hasLastPosition_ = false;
  engine::Vec2 lastPosition_{};
  engine::Vec2 decided_{};
  int64_t evaluations_ = 0;
};

}  // namespace packages
