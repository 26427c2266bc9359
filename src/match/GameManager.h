#pragma once
// The match director. Owns the roster (child 0 of the container is the
// player, the rest are AI snakes reused for the life of the scene), lays out
// the arena squares, spawns the player at the start of a match or after a
// revive, respawns AI snakes one by one at free spots, keeps only the AI
// snakes near the player running, applies the difficulty phase chosen from
// the player's best length, resolves one queued contact per frame, and at
// the end of a match writes the records and opens the revive or death screen.
//
// Contacts reach it from the physics step through AddCharacter2DeadList and
// are only queued there; every death happens in the director's own step.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "TransportLayer/Ads/IAdManager.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "match/Character.h"
#include "match/CharacterCollision.h"
#include "match/GameTypes.h"

namespace engine {
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace vorple {

class AICharacter;

// Why a snake left the arena; the per-run figures count AI deaths by it.
enum class DeathCause : int { Crash = 0, Smash, Zone, Cull, Cleared, Pause, Other, Count };
std::string_view ToString(DeathCause cause);
using DeathCounts = std::array<int64_t, static_cast<size_t>(DeathCause::Count)>;

// Counters of one run of the scene, read by the headless summary and tools.
struct MatchFigures {
  int64_t aiSpawns = 0;
  DeathCounts aiDeaths{};
  int64_t playerSpawns = 0;
  int64_t playerDeaths = 0;
  DeathCounts playerDeathsBy{};
  int64_t playerDeathsByPausedSnakes = 0;  // crashes into the tail of a snake standing paused
  // The snake the player's last death came from (none for the zone or a
  // pause), and where its head was then: the reports tell a player cut off
  // in front from one that ran into a tail lying there.
  const Character* lastPlayerKiller = nullptr;
  engine::Vec2 lastPlayerKillerHead{};
  int64_t pelletsPlaced = 0;
  int64_t pelletsEaten = 0;
  int64_t aiPelletsEaten = 0;  // of pelletsEaten, those eaten by AI snakes
};

// The director's events: no arguments, handlers kept until removed by the
// token AddListener returned.
using GameEvent = engine::StaticEvent<>;

class GameManager : public engine::SceneSingleton<GameManager> {
 public:
  // Raised when the player's snake has been placed and when a match's results
  // are final.
  static inline GameEvent OnGameStart{"GameManager::OnGameStart"};
  static inline GameEvent OnGameEnd{"GameManager::OnGameEnd"};

  static constexpr std::string_view kSelectedControllerKey = "SelectedController";

  // --- Scene references ------------------------------------------------------
  engine::SceneObject* charactersContainer = nullptr;
  Character* player = nullptr;
  engine::SpriteRenderer* backgroundSprite = nullptr;
  engine::SpriteRenderer* warningSprite = nullptr;
  engine::SpriteRenderer* dangerSprite = nullptr;
  // Ad button faces: entry 2 is the green face, entry 1 the other.
  std::array<engine::Sprite, 3> AdButtonSprites;

  // --- Public state ----------------------------------------------------------
  // Every snake in container order (index = position, the player is 0), and
  // the AI snakes alone (AI snake i is entry i - 1).
  std::vector<Character*> characters;
  std::vector<AICharacter*> aiCharacters;
  bool firstGamePlayed = false;
  bool screenshotTaken = false;
  MatchFigures figures;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // --- Properties ------------------------------------------------------------
  Character* Player() const { return player; }
  bool IsEvade() const { return isEvade; }
  static ControllerType SelectedController();
  static void SetSelectedController(ControllerType type);
  float GameLength();
  float AreaEdge() const { return areaEdge; }
  float WarninigEdge() const { return warningEdge; }
  float DangerEdge() const { return dangerEdge; }
  const std::vector<Character*>& Characters() const { return characters; }
  const std::vector<AICharacter*>& AICharacters() const { return aiCharacters; }
  const std::vector<AICharacter*>& ActiveEnemies() const { return activeEnemies; }
  // Forgets which AI snakes run; the next visibility pass picks them again.
  void ClearActiveEnemies() { activeEnemies.clear(); }
  int DeadQueueCount() const { return static_cast<int>(deadCharacters.Count()); }
  int DifficultySettingIndex() const { return difficultySettingIndex; }
  bool KillActive() const { return killActive; }
  bool Revive() const { return revive; }
  bool PlayerSpawning() const { return playerSpawning; }
  size_t PendingCollisions() const { return DeadCheckList.size(); }

  // --- Match flow ------------------------------------------------------------
  void StartGame(int length);
  void StartGameWithSkin(int skinIndex);
  void StartGameFromRevive();
  void ShowDeadScreen(float delay);
  const engine::Sprite& GetAdButtonSprite(bool isGreen) const { return AdButtonSprites[isGreen ? 2 : 1]; }
  void AddDeadCharacter(Character* c);
  void HandleSessionChange();

  // --- Small operations ------------------------------------------------------
  engine::Vec2 GetRandomPosition();
  std::string_view GetRandomName();
  bool IsInsideOfMap(engine::Vec2 pos) const;
  bool IsInsideLivingArea(engine::Vec2 pos) const;
  static float DistanceCalculate(engine::Vec2 v1, engine::Vec2 v2) { return engine::Distance(v1, v2); }
  static UnitDirection GetUnitDirectionFromVector2(engine::Vec2 dir);
  // The band a point lies in: Danger beyond the warning edge, Warning beyond
  // the area edge, Inside otherwise.
  Character::UnitAreaStatus ClassifyArea(engine::Vec2 pos) const;

  // --- Visibility, collisions and deaths ---------------------------------------
  void MoveAIInView(engine::Vec2 pos, bool useRankForFrequance);
  void CharacterDeadCheck();
  void AddCharacter2DeadList(Character* killer, Character* killed, CharacterCollisionPoint howTo);
  void RefreshDeadList();
  void KillCharacter(Character* killer, Character* killed);
  void KillCharacter(bool active);  // the culling pass
  void DieProgress(Character* killed, DeathCause cause = DeathCause::Other);
  void FinishGame(int kill, int score);

 private:
  engine::Routine PlayerSpawnRoutine(int length, int killCount, bool reviving);
  engine::Routine AIRespawnRoutine();
  engine::Routine CheckSkin();
  void PrecreateRecords();
  engine::Routine OpenReviveLater(float delay);
  engine::Routine OpenDeadLater(float delay);
  void ChooseDifficulty();
  void SpawnCharacter(std::string_view name, int skinIndex, Character* character, engine::Vec2 position,
                      int characterLength, int killCount);
  void SetGameResult(int score, int tailLength, int killCount, int surviveTime);
  // Removes at once every snake whose head or tail lies within radius of pos.
  void ClearAround(engine::Vec2 pos, float radius);
  Character* SnakeOf(engine::Collider2D* hit) const;
  Character* PopDead();
  void CountDeath(Character* killed, DeathCause cause);

  // The respawn queue, sized to the roster so queuing never allocates.
  engine::RingQueue<Character*> deadCharacters;
  std::vector<AICharacter*> activeEnemies;  // ActiveEnemies
  std::vector<AICharacter*> deactiveCharacters;
  std::vector<CharacterCollision> DeadCheckList;

  float areaEdge = 0.0f, warningEdge = 0.0f, dangerEdge = 0.0f;
  float startTime = 0.0f, gameLength = 0.0f;
  bool revive = false;
  bool playerSpawning = false;
  int currentSkinIndex = 0;
  int difficultySettingIndex = 0;
  bool killActive = false;
  float killtimer = 0.0f;
  bool isEvade = false;
  float evadetimer = 0.0f;
  std::array<engine::Collider2D*, 15> cols{};
  std::array<engine::Collider2D*, 15> _cols{};
  std::array<engine::Collider2D*, 21> tempHits{};

  // The ad facade whose results this director hears, and its subscriptions.
  Quillmoor::TransportLayer::IAdManager* adsHeard_ = nullptr;
  Quillmoor::TransportLayer::InterstitialShowEvent::Token interstitialShown_{};
  Quillmoor::TransportLayer::RewardedShowEvent::Token rewardedShown_{};
  engine::Event<>::Token sessionChanged_{};
};

}  // namespace vorple
