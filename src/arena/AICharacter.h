#pragma once
// The computer-controlled snake. A Character whose headings come from a
// steering decision instead of input: each frame an active AI snake places
// its danger markers where its sensing rays cross enemy tails, lists the
// pellets around it, reads the decided direction and turns it into one of the
// four grid headings without ever reversing on the spot.
//
// Only the snakes near the player run that loop. The director pauses the
// rest: a paused snake stands still but keeps growing by simulated score, and
// its missing length is later laid out in straight pieces (DistributeScore)
// so that it looks plausible when it comes back into view. A dead AI snake's
// tail turns into pellets starting at the point nearest the player.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "match/Character.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

namespace vorple {

class HitBox;

enum class AIType : int { None = 0, Killer = 1 };

// STAND-IN for the context-steering package: the decision context and the
// four behaviours the snake feeds and reads. It keeps the same inputs (the
// perceived danger and interest lists, the evade and follow switches, an
// update frequency) and decides with a deliberately small rule: head back
// inside near the edge, step aside from a danger marker ahead, else go for
// the first pellet in view, else keep the heading. The steering package
// replaces this struct and Decide().
struct SteeringStandIn {
  int updateFrequency = 1;          // evaluations per second
  double nextEvaluation = 0.0;      // game time of the next evaluation
  engine::Vec2 decidedDirection;    // what the snake reads every frame
  float dangerOuterRadius = 9.0f;   // aimDanger's sensing reach
  float interestOuterRadius = 10.0f;  // aimInterest's sensing reach
  bool evadeEnabled = false;        // EvadeFromPlayer switched on
  bool followEnabled = false;       // aimFollow switched on
  std::vector<engine::SceneObject*> dangerPerceived;  // aimDanger's list
  std::array<engine::SceneObject*, 20> interestPerceived{};  // aimInterest's list
};

class AICharacter : public Character {
 public:
  AIType AIcharacterType = AIType::None;
  bool isPause = false;
  SteeringStandIn Context;

  void Initialize(int index) override;
  void Born(std::string_view name, int skinIndex, engine::Vec2 position, UnitDirection direction, int tailLength,
            int killCount) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void ChangeAreaStatus(UnitAreaStatus status) override;
  void DisableTail() override;
  engine::Routine GenerateCollectibles() override;

  void CharacterPause(bool pause, bool rankSetup);
  void SetUpdateFreq(bool leaderBoardSetup);
  bool DistributeScore(int score);

  // Steps of the per-frame decision, in the order they run.
  void SetEnemyHitBoxes();
  void SetTargetCollectibles();
  void SetDirection(engine::Vec2 targetPosVec);
  void ChooseDirectionFromVector2(engine::Vec2 dir);
  void ChooseDirection(UnitDirection direction);

  static engine::Vec2 Angle(float degrees);
  static float DistanceCalculate(engine::Vec2 a, engine::Vec2 b) { return engine::Distance(a, b); }

  const std::vector<HitBox*>& HitBoxes() const { return hitBoxes; }
  const std::vector<engine::Vec2>& Degs() const { return degs; }
  const std::array<int, 5>& AutoScoreValues() const { return autoScoreValues; }
  int CollectibleCount() const { return collectibleCount; }

 private:
  void RestoreVelocity();
  // STAND-IN decision step (see SteeringStandIn).
  void Decide();

  std::vector<HitBox*> hitBoxes;
  std::vector<engine::Vec2> degs;
  engine::Vec2 initialHitBoxPos{-5000.0f, -5000.0f};
  std::array<engine::RaycastHit2D, 2> hits{};
  int enemyCount = 0;
  std::array<engine::Collider2D*, 20> _collectibles{};
  int collectibleCount = 0;
  bool isEvadeSet = true;
  std::array<int, 5> autoScoreValues{};
  int addScoreCounter = 0;
  float faketimer = 0.0f;
  std::vector<UnitDirection> _dir;
  std::array<engine::RaycastHit2D, 1> tempRay{};
};

}  // namespace vorple
