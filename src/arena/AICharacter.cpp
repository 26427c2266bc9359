/*
 * Drives a computer snake by refreshing what its steering senses each frame and turning the
 * decided vector into a queued grid turn. Initialize must come first, since it fills the ray
 * table, the hit buffer and the markers that SetEnemyHitBoxes works on. Update then either senses,
 * steers and runs the base class, or, while isPause is set, only adds points on a timer. Pausing
 * also shares out the decision budget again through SetUpdateFreq. DistributeScore and the zone
 * handling act outside that loop, the latter switching the pull to the centre.
 */
#include "arena/AICharacter.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "arena/CollectibleDrop.h"
#include "arena/HitBox.h"
#include "arena/HitBoxPool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "packages/steering/EvadeBehaviour.h"
#include "packages/steering/FollowBehaviour.h"
#include "packages/steering/SeekBehaviour.h"
#include "packages/steering/SteeringContext.h"

namespace vorple {
namespace {

const Values& V() { return Values::Ref(); }

// Per heading, the headings a tail stretch may take: every
// heading but the reverse, the current one first.
const std::array<std::array<UnitDirection, 3>, 4> kUnitDirectionMap{{
    {UnitDirection::Up, UnitDirection::Right, UnitDirection::Left},
    {UnitDirection::Right, UnitDirection::Up, UnitDirection::Down},
    {UnitDirection::Down, UnitDirection::Right, UnitDirection::Left},
    {UnitDirection::Left, UnitDirection::Up, UnitDirection::Down},
}};

constexpr uint32_t kTailMask = 1u << 8;
// Layer bits 8 and 15. The sensing rays use bit 8 alone, while DistributeScore tests both before
// laying a straight piece.
constexpr uint32_t kTailAndCameraEdgeMask = (1u << 8) | (1u << 15);

}  // namespace

engine::Vec2 AICharacter::Angle(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

void AICharacter::Initialize(int index_) {
  Character::Initialize(index_);
  const int count = V().AIHitBoxCount();
  // count has to be at least 1 here, as it divides. With 7, the rays run from 0 to 306 degrees and
  // the last gap is 54.
  const int stepDegrees = 360 / count;  // whole degrees: 7 markers step by 51
  degs.clear();
  for (int i = 0; i < count; ++i) degs.push_back(Angle(static_cast<float>(i * stepDegrees)));
  rayHits.assign(degs.size(), {});
  initialHitBoxPos = {-5000.0f, -5000.0f};
  _dir.reserve(3);
  hitBoxes.clear();
  // The markers and every other snake: filled here and on the first frame.
  const GameManager* gm = GameManager::Instance();
  if (aimDanger) aimDanger->PerceivedList().Reserve(static_cast<size_t>(count) + (gm ? gm->characters.size() : 64));
  HitBoxPool* pool = HitBoxPool::Instance();
  for (int i = 0; i < count && pool; ++i) {
    HitBox* h = pool->GetHitBox();
    // A marker the pool does not supply is skipped, so hitBoxes may end up shorter than degs;
    // SetEnemyHitBoxes uses the smaller count.
    if (!h) continue;
    if (engine::SceneObject* root = Object().Parent()) h->Object().SetParent(root);
    if (aimDanger) aimDanger->PerceivedList().Add(&h->Object());
    h->OwnerIndex = index;
    hitBoxes.push_back(h);
  }
}

void AICharacter::Start() {
  const int b = GetRandom().Range(V().AiAutoStretchTailMin(), V().AiAutoStretchTailMax());
  const int m = std::max(b, 0);
  // Five growth steps around b, none below zero: b = 4 gives 2, 3, 4, 5, 6 and b = 1 gives 0, 0,
  // 1, 2, 3.
  autoScoreValues = {std::max(b - 2, 0), std::max(b - 1, 0), m, m + 1, m + 2};
  std::array<std::pair<uint32_t, int>, 5> keyed;
  // Sorting on random keys shuffles the five steps without changing their sum.
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i] = {GetRandom().NextU32(), autoScoreValues[i]};
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
  for (size_t i = 0; i < keyed.size(); ++i) autoScoreValues[i] = keyed[i].second;

  if (const GameManager* gm = GameManager::Instance(); gm && aimDanger)
    for (Character* c : gm->characters)
      if (c->Index() != index) aimDanger->PerceivedList().Add(&c->Object());
}

void AICharacter::Born(std::string_view name, int skinIndex, engine::Vec2 position, UnitDirection direction,
                       int tailLength_, int killCount_) {
  Character::Born(name, skinIndex, position, direction, tailLength_, killCount_);
  isPause = false;
}

void AICharacter::Update() {
  if (isPause) {
    // Wrapped before use, since the counter reaches 5 after the last step and would index past the
    // array.
    if (addScoreCounter == 5) addScoreCounter = 0;
    // One growth step for each second or so of pause. The timer also runs while the snake is
    // active, so the first paused frame can already add one.
    if (faketimer > 1.0f) {
      faketimer = 0.0f;
      AddPoint(autoScoreValues[static_cast<size_t>(addScoreCounter)] * V().PointPerLength());
      ++addScoreCounter;
    }
  } else {
    if (alive && AIcharacterType == AIType::None) {
      const GameManager* gm = GameManager::Instance();
      if (gm && EvadeFromPlayer && EvadeFromPlayer->FirstPerceivedActive()) {
        if (gm->IsEvade() && isEvadeSet) {
          // The next scheduled decision weighs it: an early one here is
          // outside the shared budget and lowered no deaths when measured.
          EvadeFromPlayer->SetEnabled(true);
          // isEvadeSet is true while evasion is waiting to be switched on, so SetEnabled runs once
          // per change of IsEvade, not every frame.
          isEvadeSet = false;
        } else if (!gm->IsEvade() && !isEvadeSet) {
          EvadeFromPlayer->SetEnabled(false);
          isEvadeSet = true;
        }
      }
      // Markers and pellets are refreshed before the direction is read, and a turn chosen here is
      // already queued when the base class runs below.
      SetEnemyHitBoxes();
      SetTargetCollectibles();
      if (Context) SetDirection(Context->DecidedDirection());
    }
    Character::Update();
  }
  faketimer += GetTime().DeltaTime();
}

void AICharacter::LateUpdate() {
  if (!isPause) Character::LateUpdate();
}

void AICharacter::SetEnemyHitBoxes() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!world || !aimDanger) return;
  const engine::Vec2 origin = Object().transform.localPosition;
  const float reach = aimDanger->OuterRadius();
  // The rays start inside its own tail: each marker goes on the nearest
  // other tail along its ray, or off the field when there is none.
  const size_t rays = std::min(hitBoxes.size(), degs.size());
  world->RaycastNearestExcept(origin, std::span(degs).first(rays), reach, rayHits, edgeCollider, kTailMask);
  for (size_t i = 0; i < rays; ++i)
    hitBoxes[i]->Object().transform.localPosition = rayHits[i].collider ? rayHits[i].point : initialHitBoxPos;
}

void AICharacter::SetTargetCollectibles() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!world || !aimInterest) return;
  // The nearest pellets are all the interest map can weigh.
  collectibleCount = world->OverlapCircleNearest(Object().transform.localPosition, aimInterest->OuterRadius(),
                                                 _collectibles, kCollectibleMask);
  packages::PerceivedObjects& list = aimInterest->PerceivedList();
  // The list keeps last frame's entries, so slots past the new count are emptied: with 3 pellets
  // found, slots 3 to 19 become null.
  for (size_t i = static_cast<size_t>(collectibleCount); i < _collectibles.size(); ++i) list.Set(i, nullptr);
  for (size_t i = 0; i < static_cast<size_t>(collectibleCount); ++i) list.Set(i, &_collectibles[i]->Object());
}

void AICharacter::SetDirection(engine::Vec2 targetPosVec) {
  // The limit is on the squared length, so a vector of about 0.001 or shorter keeps the current
  // heading. A not-a-number vector fails the comparison and goes on to ChooseDirectionFromVector2,
  // which drops it.
  if (std::fabs(targetPosVec.SqrLength()) <= 0.000001f) return;
  ChooseDirectionFromVector2(targetPosVec);
}

// Takes the longer axis as the wanted heading, ties going to the horizontal. A wanted reversal is
// split into two quarter turns, the first along the shorter axis: heading Left with (0.9, 0.2)
// asks for Up, then Right.
void AICharacter::ChooseDirectionFromVector2(engine::Vec2 dir) {
  const float ax = std::fabs(dir.x), ay = std::fabs(dir.y);
  if (ax >= ay) {
    const UnitDirection wanted = dir.x >= 0.0f ? UnitDirection::Right : UnitDirection::Left;
    if (lastAddedDirection == Reverse(wanted)) ChooseDirection(dir.y >= 0.0f ? UnitDirection::Up : UnitDirection::Down);
    // If the turn above was queued and lastAddedDirection moved on with it, this is a plain
    // quarter turn; if not, ChooseDirection bends the reversal into one.
    ChooseDirection(wanted);
  } else if (ax < ay) {
    const UnitDirection wanted = dir.y >= 0.0f ? UnitDirection::Up : UnitDirection::Down;
    if (lastAddedDirection == Reverse(wanted))
      ChooseDirection(dir.x >= 0.0f ? UnitDirection::Right : UnitDirection::Left);
    ChooseDirection(wanted);
  } else {
    ChooseDirection(UnitDirection::None);  // a not-a-number component
  }
}

void AICharacter::ChooseDirection(UnitDirection direction) {
  if (direction == lastAddedDirection || direction == UnitDirection::None) return;
  if (direction == Reverse(lastAddedDirection)) {
    // A reversal becomes a quarter turn.
    switch (direction) {
      case UnitDirection::Up: direction = UnitDirection::Right; break;
      case UnitDirection::Right: direction = UnitDirection::Up; break;
      case UnitDirection::Down: direction = UnitDirection::Left; break;
      case UnitDirection::Left: direction = UnitDirection::Down; break;
      case UnitDirection::None: return;
    }
  }
  AddDirection(direction);
}

void AICharacter::RestoreVelocity() {
  const float speed = CurrentSpeed();
  // moveDirection is left alone by a pause, so the velocity zeroed in CharacterPause can be
  // rebuilt from it.
  if (body2D) body2D->velocity = moveDirection * speed;
}

void AICharacter::SetUpdateFrequency(int perSecond) {
  if (Context) Context->SetUpdateFrequency(static_cast<float>(perSecond));
}

void AICharacter::CharacterPause(bool pause, bool rankSetup) {
  isPause = pause;
  if (pause) {
    if (body2D) body2D->velocity = {};
  } else {
    RestoreVelocity();
  }
  // One decision a second is the fallback and must be set first, because SetUpdateFreq may then
  // give this snake a larger share.
  SetUpdateFrequency(1);
  SetUpdateFreq(rankSetup);
}

void AICharacter::SetUpdateFreq(bool leaderBoardSetup) {
  const int total = V().AiTotalUpdateFreq();
  if (leaderBoardSetup) {
    // The first three ranks are set moving again even when CharacterPause has just paused them,
    // each on a third of the total.
    if (rank >= 0 && rank <= 2) {
      isPause = false;
      SetUpdateFrequency(total / 3);
      RestoreVelocity();
    }
    return;
  }
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const auto& active = gm->ActiveEnemies();
  const int n = static_cast<int>(active.size());
  if (n == 0) return;
  // The last snake takes the remainder so the shares add up to the total: 20 over 3 gives 6, 6 and
  // 8.
  const int share = total / n;
  for (int i = 0; i < n; ++i)
    active[static_cast<size_t>(i)]->SetUpdateFrequency(i < n - 1 ? share : total - (n - 1) * share);
}

bool AICharacter::DistributeScore(int score_) {
  const GameManager* gm = GameManager::Instance();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!gm || !world || lastAddedDirection == UnitDirection::None) return false;
  // The choice starts from the heading the body moves in, not the last one
  // queued: the stretch drops the queue, and a quarter turn still waiting
  // there would otherwise allow the reverse of the real heading, so the head
  // would jump back over its own last piece.
  const UnitDirection heading = moveDirection != engine::Vec2{} ? GameManager::GetUnitDirectionFromVector2(moveDirection)
                                                                : lastAddedDirection;
  // The rows are indexed by the enum value, so UnitDirection must number Up, Right, Down, Left
  // from 0 in that order.
  const auto& allowed = kUnitDirectionMap[static_cast<size_t>(heading)];
  _dir.assign(allowed.begin(), allowed.end());
  const engine::Vec2 pos = Object().transform.localPosition;
  const Character* player = gm->Player();
  for (int attempt = 0; attempt < 3 && !_dir.empty(); ++attempt) {
    const int k = GetRandom().Range(0, static_cast<int>(_dir.size()));
    const UnitDirection h = _dir[static_cast<size_t>(k)];
    const engine::Vec2 d = DirectionVector(h);
    // The ray starts one width out along d but keeps the full length, so it checks beyond the end
    // of the piece: width 1 and score 10 test from 1 to 11.
    const bool blocked = world->RaycastAny(pos + d * width, d, static_cast<float>(score_), kTailAndCameraEdgeMask);
    const engine::Vec2 end = pos + d * static_cast<float>(score_);
    const bool farFromPlayer =
        !player || DistanceCalculate(pos, player->Position()) > V().CharacterCheckRadius();
    if (!blocked && gm->IsInsideLivingArea(end) && farFromPlayer) {
      AddTail(static_cast<float>(score_), h);
      return true;
    }
    // A refused heading is removed, so the three attempts try each allowed heading once at most.
    _dir.erase(_dir.begin() + k);
  }
  return false;
}

void AICharacter::ChangeAreaStatus(UnitAreaStatus status) {
  Character::ChangeAreaStatus(status);
  if (!aimFollow) return;
  const bool wanted = areaStatus == UnitAreaStatus::Danger ? true
                      : areaStatus == UnitAreaStatus::Inside ? false
                                                             : aimFollow->Enabled();  // the warning band keeps it
  // Past this line the setting really changes, so the early decision is asked for once per switch,
  // on turning the pull off as well as on.
  if (wanted == aimFollow->Enabled()) return;
  aimFollow->SetEnabled(wanted);
  // A snake that has just crossed into the danger band must not wait for its
  // next scheduled decision (a second, at the lowest share) to turn back:
  // without this early decision 1.5-3.7 % of AI deaths were edge deaths.
  if (Context) Context->RequestEvaluation();
}

engine::Routine AICharacter::GenerateCollectibles() {
  const GameManager* gm = GameManager::Instance();
  const engine::Vec2 nearTo = gm && gm->Player() ? gm->Player()->Object().transform.localPosition : engine::Vec2{};
  co_await CollectibleDrop::DropNearestFirst(tailPositions, nearTo, V().GenerateCollectibleBatchSize(),
                                             V().PointPerLength(), &skinObject.skinSprites.collectibleSprite);
}

void AICharacter::DisableTail() {
  Character::DisableTail();
  // Update no longer places markers for a dead snake, so they would stay at their last hit points.
  for (HitBox* h : hitBoxes) h->Object().transform.localPosition = initialHitBoxPos;
  if (GameManager* gm = GameManager::Instance()) gm->AddDeadCharacter(this);
}

}  // namespace vorple
