#pragma once
// The snake: a head that moves along one of four grid headings at a speed set
// by its length, and a tail polyline that follows it and is trimmed to that
// length. It eats pellets near its head, grows a bigger head and a wider
// tail, wears the crown while it leads, and on death fades out while its tail
// turns into pellets. The player's and the AI snakes derive from it.
//
// Object layout (built by the scene assembly): the snake's root object holds
// the head object (this component, its body, circle trigger and labels, with
// the head sprite and the crown as children) and the tail object (line
// renderer, edge collider, TailCollider). The root sits at the origin, so
// local positions of the head and the tail points are world positions.
//
// Movement is axis-aligned rather than cell-snapped: a queued turn is applied
// once the head has moved farther than the tail width since the previous
// turn, and every turn leaves a corner point in the tail.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "match/GameTypes.h"
#include "progression/SkinObject.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
class CircleCollider2D;
class EdgeCollider2D;
class SpriteRenderer;
class TextLabel;
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace vorple {

class Character : public engine::Component {
 public:
  // Tail points are expected to hold a few hundred corners at most; storage
  // for the tail (its points, line and collider) is reserved this deep up
  // front, which keeps growth off the per-frame path.
  static constexpr size_t kTailReserve = 512;

  enum class UnitAreaStatus : int { Inside = 0, Warning = 1, Danger = 2 };

  // Scene references, set by the scene assembly before the creation step.
  engine::Rigidbody2D* body2D = nullptr;
  engine::CircleCollider2D* collider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::TextLabel* nameText = nullptr;
  engine::TextLabel* scoreText = nullptr;
  engine::LineRenderer* tailRenderer = nullptr;
  engine::EdgeCollider2D* edgeCollider = nullptr;
  engine::SceneObject* crown = nullptr;  // its two states are played by name

  // Crown animation states.
  static constexpr std::string_view kCrownAppearance = "CrownAppearanceAnim";
  static constexpr std::string_view kCrownDisappearance = "CrownDisappearAnim";

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  virtual void Initialize(int index);
  virtual void Born(std::string_view name, int skinIndex, engine::Vec2 position, UnitDirection direction,
                    int tailLength, int killCount);
  virtual void Finalize();
  virtual void FinalizeImmediate();
  virtual void ChangeAreaStatus(UnitAreaStatus status);
  virtual engine::Routine DangerZoneCountDown(float delay);
  virtual void DisableTail();
  virtual engine::Routine GenerateCollectibles();

  // --- Properties ------------------------------------------------------------
  engine::SpriteRenderer* HeadSpriteRenderer() const { return spriteRenderer; }
  int Index() const { return index; }
  bool Alive() const { return alive; }
  engine::Vec2 Position() const;
  int TailLength() const { return tailLength; }
  int Score() const { return score; }
  void SetScore(int value);
  vorple::UnitDirection GetUnitDirection() const { return unitDirection; }
  UnitDirection LastAddedDirection() const { return lastAddedDirection; }
  const SkinObject& GetSkinObject() const { return skinObject; }
  int KillCount() const { return killCount; }
  int Rank() const { return rank; }
  UnitAreaStatus AreaStatus() const { return areaStatus; }
  engine::Vec2 MoveDirection() const { return moveDirection; }
  float Width() const { return width; }
  float HeadScale() const { return scale; }
  const std::vector<engine::Vec2>& TailPositions() const { return tailPositions; }
  // Turns queued and not yet applied, oldest first.
  const std::vector<UnitDirection>& QueuedDirections() const { return directions; }
  const std::string& DisplayName() const;

  // --- Operations ------------------------------------------------------------
  void DisappearCrown();
  void AddTail(float _tailLength, UnitDirection _dir);
  void EnablePhysics();
  void DisablePhysics();
  void AddDirection(UnitDirection dir);
  void ChangeDirection(UnitDirection direction);
  void SetBoost(bool boost);
  engine::Routine DieOverSeconds(float seconds, void (Character::*onComplete)());
  void AddTailPosition(engine::Vec2 position);
  int GetTailLength() const;
  void AddPoint(int amount);
  void AddTailLength(int amount);
  void ManageTailLength(int length);
  void SetTailPositions();
  void ChangeTailScale(int length);
  int GenerateCollectibleBetweenPositions(engine::Vec2 posOne, engine::Vec2 posTwo);
  void SpawnCollectible(engine::Vec2 pos, int amount);

  // The speed of the length band the snake is in; also sets speedMultiplier.
  float CurrentSpeed();

  // Kills credited to this snake (the director adds them).
  int killCount = 0;
  // Place in the in-match leaderboard by score, 0 = first, -1 = not ranked yet.
  int rank = -1;

 protected:
  void SetHeadScale(float s);
  void PlayCrown(std::string_view state);
  engine::Routine DisappearCrownLater();

  std::vector<engine::Vec2> tailPositions;
  int index = 0;
  bool alive = false;
  engine::Vec2 moveDirection;
  int tailLength = 0;
  int score = 0;
  bool addTail = false;
  engine::Vec2 localPosition;
  UnitDirection unitDirection = UnitDirection::Up;
  std::vector<UnitDirection> directions;
  UnitDirection lastAddedDirection = UnitDirection::None;
  engine::Vec2 changedPosition;
  float scale = 1.0f;
  bool boostEnabled = false;
  float initialScale = 1.0f;
  float speedMultiplier = 0.0f;
  bool initialized = false;
  std::array<engine::Collider2D*, 10> collectibles{};
  std::array<engine::Vec2, 2> initialTailColliderPositions{engine::Vec2{1000, 1000}, engine::Vec2{1001, 1001}};
  SkinObject skinObject;
  bool crownChange = false;
  std::string_view crownState;  // last state played on the crown
  UnitAreaStatus areaStatus = UnitAreaStatus::Inside;
  engine::RoutineHandle dangerZoneRoutine;
  int frame = 0;
  float headSizeMultiplier = 0.0f;
  float width = 0.0f;
  bool firstTurnAtOnce_ = false;
  char scoreDigits_[16] = {};
};

}  // namespace vorple
