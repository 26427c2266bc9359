#include "packages/steering/SteeringContext.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "packages/steering/SteeringBehaviour.h"

namespace packages {

void SteeringContext::RefreshBehaviours() {
  gathered_ = true;
  behaviourCount_ = 0;
  for (const auto& c : Object().Components()) {
    const auto* b = dynamic_cast<const SteeringBehaviour*>(c.get());
    if (b == nullptr) continue;
    if (behaviourCount_ == kMaxBehaviours) {
      engine::Log::Warning("steering context on \"{}\": more than {} behaviours, the rest are ignored",
                           Object().Name(), kMaxBehaviours);
      break;
    }
    behaviours_[behaviourCount_++] = b;
  }
}

void SteeringContext::Start() { RefreshBehaviours(); }

void SteeringContext::ResetDecision() {
  decided_ = {};
  map_.ForgetClosed();
  hasLastPosition_ = false;
  due_ = true;
}

void SteeringContext::Update() {
  if (updateFrequency_ <= 0.0f) return;
  sinceEvaluation_ += GetTime().DeltaTime();
  const float interval = 1.0f / updateFrequency_;
  if (!due_ && sinceEvaluation_ < interval) return;
  // Carry the overshoot so the average rate holds at any frame rate, but never
  // more than one interval: a long frame does not buy a burst of evaluations.
  sinceEvaluation_ = due_ ? 0.0f : sinceEvaluation_ - interval;
  if (sinceEvaluation_ > interval) sinceEvaluation_ = 0.0f;
  due_ = false;
  Evaluate();
}

void SteeringContext::Evaluate() {
  if (!gathered_) RefreshBehaviours();
  const engine::Vec2 position = Object().Position();
  const float stride = hasLastPosition_ ? engine::Distance(position, lastPosition_) : 0.0f;
  const SteeringAgent agent{position, &Object(), stride};

  map_.Clear();
  map_.SetDangerThreshold(dangerThreshold);
  map_.SetCommitment(commitment);
  map_.SetReopenFactor(reopenFactor);
  map_.SetShadowSpread(shadowSpreadDegrees);
  for (SteeringPass pass : {SteeringPass::Danger, SteeringPass::Interest})
    for (int i = 0; i < behaviourCount_; ++i)
      if (behaviours_[i]->Enabled() && behaviours_[i]->Pass() == pass) behaviours_[i]->Contribute(agent, map_);

  // The way the agent goes: what it decided last, or, with no decision yet,
  // its displacement since the last evaluation.
  engine::Vec2 travel = decided_;
  if (travel == engine::Vec2{} && hasLastPosition_) travel = (agent.position - lastPosition_).Normalized();
  lastPosition_ = agent.position;
  hasLastPosition_ = true;

  if (!map_.Empty() && travel != engine::Vec2{}) map_.AddInterest(travel, momentumWeight, 90.0f);
  decided_ = map_.Decide(mode, travel);
  ++evaluations_;
}

}  // namespace packages
