/*
 * Builds one AI snake's steering as five components on its object: a context that holds the
 * decision parameters, and four behaviours with their own radii and weights. The settings are
 * copied in field by field, so changing the struct later does not alter a snake already set up.
 * The snake's references are filled last, once each component exists.
 */
#include "arena/AISteeringSetup.h"

#include "arena/AICharacter.h"
#include "engine/core/SceneObject.h"
#include "packages/steering/EvadeBehaviour.h"
#include "packages/steering/FollowBehaviour.h"
#include "packages/steering/SeekBehaviour.h"
#include "packages/steering/SteeringContext.h"

namespace vorple {

void AttachAISteering(AICharacter& snake, const AISteeringSettings& s, engine::SceneObject* evaded) {
  engine::SceneObject& o = snake.Object();
  auto& context = o.AddComponent<packages::SteeringContext>(s.slots);
  context.mode = s.fourWay ? packages::SteeringMode::FourWay : packages::SteeringMode::Interpolated;
  context.dangerThreshold = s.dangerThreshold;
  context.momentumWeight = s.momentumWeight;
  context.commitment = s.commitment;
  context.reopenFactor = s.reopenFactor;
  context.shadowSpreadDegrees = s.shadowSpreadDegrees;

  // Danger and interest are the same component type; the objective passed at construction is what
  // tells them apart.
  auto& danger = o.AddComponent<packages::SeekBehaviour>(packages::SeekObjective::Danger);
  danger.outerRadius = s.dangerOuterRadius;
  danger.weight = s.dangerWeight;
  danger.bodyHalfWidth = s.dangerBodyHalfWidth;
  // The markers and every other snake of a roster; filled at initialisation
  // and on the first frame, so reserve once here.
  danger.perceivedObjects.Reserve(128);

  auto& interest = o.AddComponent<packages::SeekBehaviour>(packages::SeekObjective::Interest);
  interest.outerRadius = s.interestOuterRadius;
  interest.weight = s.interestWeight;
  interest.spreadDegrees = s.interestSpreadDegrees;
  interest.clearance = s.interestClearance;
  // Resize, not Reserve as for danger: the entries exist from the start, so the query can write
  // them by index.
  interest.perceivedObjects.Resize(20);  // the food query's buffer size

  auto& follow = o.AddComponent<packages::FollowBehaviour>();
  follow.targetPoint = s.followTarget;
  follow.radius = s.followRadius;
  follow.weight = s.followWeight;
  follow.spreadDegrees = s.followSpreadDegrees;
  follow.awayDegrees = s.followAwayDegrees;
  follow.awayDanger = s.followAwayDanger;
  follow.SetEnabled(false);

  auto& evade = o.AddComponent<packages::EvadeBehaviour>();
  evade.outerRadius = s.evadeOuterRadius;
  evade.weight = s.evadeWeight;
  // A null is left out rather than stored, so the list then stays empty.
  if (evaded) evade.perceivedObjects.Add(evaded);
  evade.SetEnabled(false);

  // These are addresses of components that live on the snake's object, so they hold only while
  // those components stay there.
  snake.Context = &context;
  snake.aimDanger = &danger;
  snake.aimInterest = &interest;
  snake.aimFollow = &follow;
  snake.EvadeFromPlayer = &evade;
}

}  // namespace vorple
