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
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "match/Character.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

namespace packages {
class SteeringContext;
class SeekBehaviour;
class FollowBehaviour;
class EvadeBehaviour;
}  // namespace packages

namespace vorple {

class HitBox;

enum class AIType : int { None = 0, Killer = 1 };

class AICharacter : public Character {
 public:
  // --- Scene references (AttachAISteering fills them) --------------------------
  packages::SteeringContext* Context = nullptr;        // the decided direction; its rate is set here
  packages::SeekBehaviour* aimDanger = nullptr;        // away from markers and other heads
  packages::SeekBehaviour* aimInterest = nullptr;      // toward the pellets around
  packages::FollowBehaviour* aimFollow = nullptr;      // back to the centre, in the danger band
  packages::EvadeBehaviour* EvadeFromPlayer = nullptr;  // away from the player, while evasion is on

  AIType AIcharacterType = AIType::None;
  bool isPause = false;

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
  void SetUpdateFrequency(int perSecond);

  std::vector<HitBox*> hitBoxes;
  std::vector<engine::Vec2> degs;
  std::vector<engine::RaycastHit2D> rayHits;  // one per ray of degs
  engine::Vec2 initialHitBoxPos{-5000.0f, -5000.0f};
  std::array<engine::Collider2D*, 20> _collectibles{};
  int collectibleCount = 0;
  bool isEvadeSet = true;
  std::array<int, 5> autoScoreValues{};
  int addScoreCounter = 0;
  float faketimer = 0.0f;
  std::vector<UnitDirection> _dir;
};

}  // namespace vorple
