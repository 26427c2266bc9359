/*
 * Runs one snake, from birth through steering, eating and growing to death. Update takes queued
 * headings, turns them into velocity and tail corners, eats pellets and checks the zone;
 * LateUpdate then trims the tail and sets its width. The tail is a list of points from the oldest
 * end to the head, copied to the line renderer and the edge collider whenever it changes. Score
 * drives length, and length drives speed, head size and width. The alive flag gates the frame work
 * and makes a second death call do nothing.
 */
#include "match/Character.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "arena/Collectible.h"
#include "arena/CollectibleDrop.h"
#include "arena/CollectiblePool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "match/GameManager.h"
#include "match/TailCollider.h"
#include "match/Values.h"
#include "progression/SkinStoreManager.h"

namespace vorple {
namespace {

const Values& V() { return Values::Ref(); }

// Head sprite rotation per heading: the head art points up-right.
float HeadRotation(UnitDirection d) {
  switch (d) {
    case UnitDirection::Up: return -45.0f;
    case UnitDirection::Right: return -135.0f;
    case UnitDirection::Down: return 135.0f;
    case UnitDirection::Left: return 45.0f;
    default: return 0.0f;
  }
}

}  // namespace

void Character::Awake() {
  if (!initialized) {
    const engine::SceneObject* parent = Object().Parent();
    // Runs only if Initialize wasn't called earlier. The index comes from the parent's place among
    // its siblings, or is 0 without a parent.
    Initialize(parent ? parent->SiblingIndex() : 0);
  }
}

void Character::Initialize(int index_) {
  index = index_;
  tailPositions.clear();
  tailPositions.reserve(kTailReserve);
  directions.clear();
  directions.reserve(16);
  if (body2D) {
    body2D->bodyType = engine::BodyType::Dynamic;
    body2D->linearDrag = 0.0f;
  }
  if (tailRenderer) {
    tailRenderer->sortingOrder = 2;
    tailRenderer->Reserve(kTailReserve);
  }
  if (edgeCollider) {
    // Size the collider's point storage once, so laying out a long tail
    // during play does not grow it.
    edgeCollider->Reserve(kTailReserve);
    edgeCollider->SetPoints(initialTailColliderPositions);
  }
  if (nameText) nameText->sortingOrder = 4;
  if (scoreText) scoreText->sortingOrder = 4;
  // Wear the last catalogue entry until born: copying a skin in at birth
  // then reuses the names' storage instead of growing it.
  if (const SkinStoreManager* store = SkinStoreManager::Instance(); store && !store->skinObjects.empty())
    skinObject = store->skinObjects.back();
  unitDirection = UnitDirection::Up;
  initialScale = V().CharacterInitialScale();
  initialized = true;
}

engine::Vec2 Character::Position() const { return Object().Position(); }

const std::string& Character::DisplayName() const { return Object().Name(); }

void Character::SetScore(int value) {
  score = value;
  if (!scoreText) return;
  // Formatted into a member buffer and then assigned, so a score change can reuse the label's
  // storage instead of building a new string.
  const auto r = fmt::format_to_n(scoreDigits_, sizeof scoreDigits_, "{}", value);
  scoreText->text.assign(scoreDigits_, static_cast<size_t>(r.size));
}

// Starts a new life on an object that may have lived before, undoing what the death fade left
// behind. It expects tailPositions to be empty, as Initialize and DisableTail leave it, because
// the birth position is appended as the first point.
void Character::Born(std::string_view name, int skinIndex, engine::Vec2 position, UnitDirection direction,
                     int tailLength_, int killCount_) {
  const Values& v = V();
  if (nameText) nameText->text.assign(name);
  Object().SetName(std::string(name));

  initialScale = v.CharacterInitialScale();
  if (tailRenderer) tailRenderer->startWidth = tailRenderer->endWidth = v.CharacterInitialWidth();
  // The head starts on its own tail, so contacts between these two colliders are switched off.
  if (collider && edgeCollider)
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene()))
      world->IgnoreCollision(*collider, *edgeCollider, true);

  Object().SetPosition(position);
  localPosition = position;
  // Length and score must be zero before AddPoint, which adds to the score and grows the tail by
  // the difference. With 5 points per unit, a starting length of 10 becomes a score of 50, and
  // AddPoint derives the length 10 from it.
  tailLength = 0;
  SetScore(0);
  killCount = killCount_;
  // The product is formed in 64 bits and clamped, so a huge starting length can't overflow int.
  AddPoint(static_cast<int>(std::clamp<int64_t>(int64_t{tailLength_} * v.PointPerLength(), INT32_MIN, INT32_MAX)));

  directions.clear();
  AddTailPosition(position);
  rank = -1;

  if (spriteRenderer) spriteRenderer->color = engine::Color::White();
  if (tailRenderer) tailRenderer->startColor = tailRenderer->endColor = engine::Color::White();
  for (engine::TextLabel* label : {nameText, scoreText}) {
    if (!label) continue;
    // Both labels take the name's colour at full alpha, since the death fade made them transparent
    // and shrank them.
    label->color = nameText ? nameText->color.WithAlpha(1.0f) : label->color.WithAlpha(1.0f);
    label->Object().transform.localScale = {1.0f, 1.0f};
  }

  moveDirection = {};
  if (direction == UnitDirection::None) {
    lastAddedDirection = UnitDirection::None;
  } else {
    // The heading is queued as well as applied, so the first Update passes it through
    // ChangeDirection and the head sprite turns with it.
    directions.push_back(direction);
    lastAddedDirection = direction;
    moveDirection = DirectionVector(direction);
  }
  // The turn position of a previous life says nothing about this one: the
  // first heading of a fresh snake applies at once instead of waiting to be
  // `width` away from wherever the old body last turned.
  firstTurnAtOnce_ = true;

  if (SkinStoreManager* store = SkinStoreManager::Instance(); store && !store->skinObjects.empty()) {
    // A stored selection from a longer catalogue must not crash a spawn.
    const int count = static_cast<int>(store->skinObjects.size());
    skinObject = store->skinObjects[static_cast<size_t>(skinIndex >= 0 && skinIndex < count ? skinIndex : 0)];
  }
  if (spriteRenderer) {
    spriteRenderer->sprite = skinObject.skinSprites.headSprite;
    spriteRenderer->color = engine::Color::White();
  }
  if (tailRenderer) tailRenderer->texture = skinObject.skinSprites.tailSprite.texture;

  EnablePhysics();
  alive = true;
}

// A repeat of the last added heading is dropped, so calling this every frame with one heading
// queues a single turn.
void Character::AddDirection(UnitDirection dir) {
  if (dir == lastAddedDirection) return;
  directions.push_back(dir);
  lastAddedDirection = dir;
}

void Character::ChangeDirection(UnitDirection direction) {
  moveDirection = DirectionVector(direction);
  if (spriteRenderer) spriteRenderer->Object().transform.localRotation = HeadRotation(direction);
  unitDirection = direction;
  // Remembers where the turn happened: Update measures the distance to the next turn from here,
  // and addTail makes it fix a corner at this point.
  changedPosition = Object().transform.localPosition;
  addTail = true;
}

// Speed grows with length in three bands. With speeds 4 and 6 for the first band and a threshold
// of 100, length 50 gives 4 + 0.02 * 50 = 5. Boost multiplies only the part that comes from
// length, so the same snake boosted moves at 5.5.
float Character::CurrentSpeed() {
  const Values& v = V();
  const float s0 = v.CharacterInitialSpeed(), s1 = v.CharacterMidSpeed(), s2 = v.CharacterMaxSpeed();
  const int t1 = v.ReachMidSpeedScore(), t2 = v.ReachMaxSpeedScore();
  const float b = boostEnabled ? 1.5f : 1.0f;
  const float l = static_cast<float>(tailLength);
  if (tailLength < t1) {
    speedMultiplier = (s1 - s0) / static_cast<float>(t1);
    return s0 + b * speedMultiplier * l;
  }
  if (tailLength < t2) {
    // The middle band's slope runs over the whole top threshold, so the speed
    // steps up where the band begins.
    speedMultiplier = (s2 - s1) / static_cast<float>(t2);
    return s1 + b * speedMultiplier * l;
  }
  // The length cancels out here, so an unboosted snake holds exactly the maximum speed however
  // long it grows.
  speedMultiplier = (s2 - s0) / l;
  return s0 + b * speedMultiplier * l;
}

void Character::Update() {
  localPosition = Object().transform.localPosition;
  if (!alive) return;

  if (crown) {
    // crownChange records whether the crown is showing, so each animation starts once per change
    // of rank and not every frame. A rank of -1, set at birth, triggers neither branch.
    if (rank == 0 && !crownChange) {
      crownChange = true;
      crown->SetActive(true);
      PlayCrown(kCrownAppearance);
    } else if (rank >= 1 && crownChange) {
      crownChange = false;
      PlayCrown(kCrownDisappearance);
      StartRoutine(DisappearCrownLater());
    }
  }

  // At most one queued turn is taken per frame, and only once the head is more than a tail width
  // from the last corner, so the tail can't fold onto itself. With a width of 0.5, a second quick
  // turn waits in the queue until the head has moved past 0.5.
  if (!directions.empty() && (firstTurnAtOnce_ || engine::Distance(localPosition, changedPosition) > width)) {
    firstTurnAtOnce_ = false;
    ChangeDirection(directions.front());
    directions.erase(directions.begin());
  }

  if (addTail) {
    frame = 0;
    // The old last point is fixed at the corner, and a second point is added on the same spot to
    // become the new head end.
    tailPositions.back() = localPosition;
    AddTailPosition(localPosition);
  }
  // The head end stays on the corner for the first three updates after a turn and follows the head
  // from the fourth. tailPositions must hold a point here, which Born sees to.
  if (frame >= 4) {
    tailPositions.back() = localPosition;
    if (tailRenderer) tailRenderer->SetPosition(tailRenderer->PositionCount() - 1, localPosition);
  }
  ++frame;

  const float speed = CurrentSpeed();
  if (body2D) body2D->velocity = moveDirection * speed;

  // Eat from a point a little ahead of the head.
  localPosition += moveDirection / 3.0f;
  // From here on localPosition is the point ahead of the head, so the zone check at the end uses
  // it too. The tail steps above need the head's true position and must stay before the shift.
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  CollectiblePool* pool = CollectiblePool::Instance();
  if (world && pool) {
    const int count = world->OverlapCircle(localPosition, scale * 3.0f, collectibles, kCollectibleMask);
    const float m = body2D ? body2D->velocity.Length() : speed;
    for (int i = 0; i < count; ++i) {
      Collectible* c = collectibles[static_cast<size_t>(i)]->Object().GetComponent<Collectible>();
      if (!c) continue;
      // Pellets found within 3 times the head scale are pulled in at the snake's own speed, and
      // those within 0.75 times are eaten. At scale 2 that means 6 and 1.5 units. AddPoint can
      // raise the scale during the loop, so later pellets may meet a slightly larger mouth.
      if (engine::Distance(c->Object().Position(), localPosition) > scale * 0.75f) {
        c->GotoPosition(localPosition, m);
      } else {
        AddPoint(c->Point());
        pool->ReturnCollectible(c);
        if (GameManager* gm = GameManager::Instance()) {
          ++gm->figures.pelletsEaten;
          // Every index except 0 is counted as an AI snake.
          if (index != 0) ++gm->figures.aiPelletsEaten;
        }
      }
    }
  }

  if (const GameManager* gm = GameManager::Instance()) ChangeAreaStatus(gm->ClassifyArea(localPosition));
}

// Runs after Update, so trimming sees the corner and head position of this frame.
void Character::LateUpdate() {
  if (!alive) return;
  ManageTailLength(tailLength);
  ChangeTailScale(tailLength);
}

void Character::AddTailPosition(engine::Vec2 position) {
  addTail = false;
  tailPositions.push_back(position);
  SetTailPositions();
}

void Character::SetTailPositions() {
  if (tailRenderer) tailRenderer->SetPositions(tailPositions);
  if (edgeCollider) edgeCollider->SetPoints(tailPositions);  // resets itself below two points
}

// Walks back from the head, using up the length segment by segment, and cuts where it runs out.
// For points (0,0), (10,0), (10,4) and length 6, the last segment leaves 2, so the oldest point
// moves to (8,0).
void Character::ManageTailLength(int length) {
  const int n = static_cast<int>(tailPositions.size());
  float remaining = static_cast<float>(length);
  int j = -1;
  float r = 0.0f;
  for (int k = n - 1; k >= 1; --k) {
    const float seg = engine::Distance(tailPositions[static_cast<size_t>(k - 1)], tailPositions[static_cast<size_t>(k)]);
    if (remaining - seg < 0.0f) {
      j = k - 1;
      r = remaining;
      break;
    }
    remaining -= seg;
  }
  // The tail has nothing to cut. It grows as the head moves away while the oldest point stays
  // where it is.
  if (j < 0) {
    if (n != 2 || !(remaining > 0.0f)) return;
    // A straight two-point tail still short of its length: keep its oldest
    // point on the axis it shares with the head end.
    engine::Vec2& p0 = tailPositions[0];
    const engine::Vec2 p1 = tailPositions[1];
    const float d = engine::Distance(p0, p1);
    if (p0.x != p1.x) p0 = {p0.x > p1.x ? p1.x + d : p1.x - d, p1.y};
    else p0 = {p1.x, p0.y > p1.y ? p1.y + d : p1.y - d};
    SetTailPositions();
    return;
  }
  engine::Vec2& pj = tailPositions[static_cast<size_t>(j)];
  const engine::Vec2 next = tailPositions[static_cast<size_t>(j + 1)];
  // Only one coordinate is moved, which relies on each segment running along a single axis.
  if (pj.x != next.x) pj.x = pj.x > next.x ? next.x + r : next.x - r;
  else pj.y = pj.y > next.y ? next.y + r : next.y - r;
  // Points older than the cut are dropped, which makes the moved point the new tail end.
  tailPositions.erase(tailPositions.begin(), tailPositions.begin() + j);
  SetTailPositions();
}

// Measures the tail as laid out, rounded down. It can differ from tailLength, the length the tail
// is growing towards.
int Character::GetTailLength() const {
  float sum = 0.0f;
  for (size_t k = 1; k < tailPositions.size(); ++k) sum += engine::Distance(tailPositions[k - 1], tailPositions[k]);
  return static_cast<int>(sum);
}

// Works from the tailLength member and ignores its argument. With widths 0.5 and 1.5 and full
// width at 100, a value n of 50 gives 1.0. The collider radius is half the width, so the touchable
// tail matches the drawn one, and Update uses the same width to space turns.
void Character::ChangeTailScale(int /*length*/) {
  const Values& v = V();
  const float n = static_cast<float>(tailLength) / v.PointPerWidth();
  const float w0 = v.CharacterInitialWidth(), w1 = v.CharacterMaxWidth(), big = v.CharacterLengthForMaxWidth();
  width = n < big ? w0 + (w1 - w0) * n / big : w1;
  if (tailRenderer) tailRenderer->startWidth = tailRenderer->endWidth = width;
  if (edgeCollider) edgeCollider->edgeRadius = width * 0.5f;
}

void Character::AddPoint(int amount) {
  SetScore(score + amount);
  // Integer division keeps the remainder in the score: at 5 points per unit, 14 points make length
  // 2 and the next point makes it 3. A lower score shortens the tail in the same way.
  const int wanted = score / V().PointPerLength();
  if (wanted != tailLength) AddTailLength(wanted - tailLength);
}

void Character::AddTailLength(int amount) {
  const Values& v = V();
  tailLength += amount;
  const float h0 = initialScale, h1 = v.CharacterMaxSize();
  const int t = v.ReachMaxSizeScore();
  // Below the threshold the head grows in a straight line: from 1 to 2 over 100, length 25 gives
  // 1.25. From the threshold on, the length cancels out and the scale stays at its maximum.
  headSizeMultiplier = tailLength < t ? (h1 - h0) / static_cast<float>(t) : (h1 - h0) / static_cast<float>(tailLength);
  SetHeadScale(h0 + headSizeMultiplier * static_cast<float>(tailLength));
}

void Character::SetHeadScale(float s) {
  scale = s;
  Object().transform.localScale = {s, s};
}

// Moves the head forward by a whole stretch in one call. The score is set directly, so tailLength
// follows at the next AddPoint, and a fractional stretch scores only its whole units.
void Character::AddTail(float _tailLength, UnitDirection _dir) {
  SetScore(score + V().PointPerLength() * static_cast<int>(_tailLength));
  if (_dir != unitDirection && !tailPositions.empty()) {
    // A change of heading needs its corner fixed at the current position before the head jumps.
    tailPositions.back() = Object().transform.localPosition;
    if (tailRenderer) tailRenderer->SetPosition(tailRenderer->PositionCount() - 1, tailPositions.back());
  }
  // Must come before the end point is computed, which uses the new moveDirection. AddTailPosition
  // then clears the addTail flag raised here, so the corner isn't added twice.
  ChangeDirection(_dir);
  lastAddedDirection = _dir;
  directions.clear();
  directions.push_back(_dir);
  if (!tailPositions.empty()) {
    const engine::Vec2 end = tailPositions.back() + moveDirection * _tailLength;
    Object().SetPosition(end);
    AddTailPosition(end);
    ChangeTailScale(tailLength);
  }
}

// Boost is granted only above the configured length, and that is tested when this is called, not
// each frame.
void Character::SetBoost(bool boost) { boostEnabled = boost && tailLength > V().CharacterLength(); }

void Character::EnablePhysics() {
  if (body2D) body2D->simulated = true;
  if (collider) collider->SetEnabled(true);
  if (edgeCollider) {
    edgeCollider->SetEnabled(true);
    // Puts the collider back to its starting shape; the next SetTailPositions replaces it with the
    // real tail.
    edgeCollider->SetPoints(initialTailColliderPositions);
  }
}

void Character::DisablePhysics() {
  if (body2D) {
    body2D->simulated = false;
    // Cleared so that no speed from this life is left when simulation is switched on again.
    body2D->velocity = {};
  }
  if (collider) collider->SetEnabled(false);
  if (edgeCollider) edgeCollider->SetEnabled(false);
}

void Character::PlayCrown(std::string_view state) { crownState = state; }

void Character::DisappearCrown() {
  if (crown) crown->SetActive(false);
}

engine::Routine Character::DisappearCrownLater() {
  co_await engine::WaitForSeconds{0.33f};
  DisappearCrown();
}

// Death with a pellet drop and a fade. The drop starts before the fade because the fade ends in
// DisableTail, which clears the tail points the drop is made from.
void Character::Finalize() {
  if (!alive) return;
  alive = false;
  crownChange = false;
  DisappearCrown();
  DisablePhysics();
  StartRoutine(GenerateCollectibles());
  StartRoutine(DieOverSeconds(1.0f, &Character::DisableTail));
}

// Death without drop or fade: the snake is gone when this returns.
void Character::FinalizeImmediate() {
  if (!alive) return;
  alive = false;
  crownChange = false;
  DisappearCrown();
  DisablePhysics();
  DisableTail();
}

engine::Routine Character::DieOverSeconds(float seconds, void (Character::*onComplete)()) {
  float elapsed = 0.0f;
  float alpha = 1.0f;
  // Taken before the loop, which changes the scale it is based on.
  const float endScale = 3.0f * Object().transform.localScale.x;
  DisappearCrown();
  while (elapsed <= seconds) {
    const float t = elapsed / seconds;
    // Each frame fades what the last one left, so the alpha falls faster than a straight line: 0.8
    // at the halfway mark becomes 0.4 in that frame.
    alpha = alpha + (0.0f - alpha) * t;
    const engine::Color head = spriteRenderer ? spriteRenderer->color.WithAlpha(alpha) : engine::Color::White();
    if (spriteRenderer) spriteRenderer->color = head;
    if (tailRenderer) tailRenderer->startColor = tailRenderer->endColor = head;
    const engine::Color labelColor = nameText ? nameText->color.WithAlpha(alpha) : engine::Color::White();
    const float s = engine::Lerp(Object().transform.localScale.x, endScale, t);
    Object().transform.localScale = {s, s};
    for (engine::TextLabel* label : {nameText, scoreText}) {
      if (!label) continue;
      label->color = labelColor;
      // The inverse of the head's scale, so the labels don't swell with it: 0.5 when the head is
      // at 2.
      label->Object().transform.localScale = {1.0f / s, 1.0f / s};
    }
    elapsed += GetTime().DeltaTime();
    co_await engine::EndOfFrame{};
  }
  (this->*onComplete)();
}

void Character::DisableTail() {
  // Ends whatever the snake still has running, including a zone countdown, so nothing from this
  // life acts on the next.
  StopAllRoutines();
  tailPositions.clear();
  SetTailPositions();
  // The parent is the root of the whole snake, so switching it off hides every part; without one,
  // only this object is switched off.
  if (engine::SceneObject* root = Object().Parent()) root->SetActive(false);
  else Object().SetActive(false);
}

engine::Routine Character::GenerateCollectibles() {
  co_await CollectibleDrop::DropFromHead(tailPositions, V().GenerateCollectibleBatchSize(), V().PointPerLength(),
                                         &skinObject.skinSprites.collectibleSprite);
}

int Character::GenerateCollectibleBetweenPositions(engine::Vec2 posOne, engine::Vec2 posTwo) {
  return CollectibleDrop::GenerateCollectibleBetweenPositions(posOne, posTwo, V().PointPerLength(),
                                                              &skinObject.skinSprites.collectibleSprite);
}

void Character::SpawnCollectible(engine::Vec2 pos, int amount) {
  CollectibleDrop::SpawnCollectible(pos, amount, &skinObject.skinSprites.collectibleSprite);
}

// --- Contacts and zones -------------------------------------------------------

void Character::OnTriggerEnter2D(engine::Collider2D& other) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (other.GetTag() == Tags::Character) {
    Character* o = other.Object().GetComponent<Character>();
    if (!o || o == this) return;
    // The survivor is passed first and the victim second. In a head-on hit the longer snake
    // survives, and on equal length it is the one handling the contact.
    if (tailLength >= o->tailLength) gm->AddCharacter2DeadList(this, o, CharacterCollisionPoint::Head);
    else gm->AddCharacter2DeadList(o, this, CharacterCollisionPoint::Head);
  } else if (other.GetTag() == Tags::Tail) {
    // A head that is already dead can't die again on a tail.
    if (!alive) return;
    const TailCollider* tail = other.Object().GetComponent<TailCollider>();
    if (tail && tail->Owner()) gm->AddCharacter2DeadList(tail->Owner(), this, CharacterCollisionPoint::Tail);
  }
}

void Character::ChangeAreaStatus(UnitAreaStatus status) {
  // Called every frame, so the early return is what keeps a running countdown from starting over.
  if (status == areaStatus) return;
  // Leaving the danger zone cancels the countdown, so only three unbroken seconds inside are
  // fatal.
  if (areaStatus == UnitAreaStatus::Danger) StopRoutine(dangerZoneRoutine);
  areaStatus = status;
  if (status == UnitAreaStatus::Danger) dangerZoneRoutine = StartRoutine(DangerZoneCountDown(3.0f));
}

engine::Routine Character::DangerZoneCountDown(float delay) {
  // Counts real time, so the countdown goes on even when the game's time scale is 0.
  co_await engine::WaitForSecondsRealtime{delay};
  if (GameManager* gm = GameManager::Instance()) gm->DieProgress(this, DeathCause::Zone);
}

}  // namespace vorple
