/*
 * Runs a match from the first spawn to the stored results. Start gathers the snakes and puts the
 * AI ones in a queue, from which AIRespawnRoutine brings them into play one by one, while the
 * player enters through PlayerSpawnRoutine. Contacts between snakes wait in DeadCheckList; Update
 * settles one per frame, and a death then passes through DieProgress to the snake's Finalize, with
 * FinishGame first if it is the player's. Both spawn routines and ClearAround share the buffer
 * cols, so its contents must be used before a routine suspends.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <cmath>

#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "arena/AICharacter.h"
#include "arena/HitBoxPool.h"
#include "arena/Notifier.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeasure.h"
#include "engine/services/Prefs.h"
#include "match/FollowingCamera.h"
#include "match/TailCollider.h"
#include "match/Values.h"
#include "progression/DataManager.h"
#include "progression/RecordKeys.h"
#include "progression/ScoreManager.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/AdUtilities.h"
#include "screens/AnalyticUtility.h"
#include "screens/SocialPlatformUtilities.h"
#include "screens/DeadScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {
namespace {

using Quillmoor::TransportLayer::TL_AdUtility;

const Values& V() { return Values::Ref(); }

}  // namespace

// Other and Count leave the switch and read as "other". With no default label, a compiler can warn
// about a cause that was added but not named here.
std::string_view ToString(DeathCause cause) {
  switch (cause) {
    case DeathCause::Crash: return "crash";
    case DeathCause::Smash: return "smash";
    case DeathCause::Zone: return "zone";
    case DeathCause::Cull: return "cull";
    case DeathCause::Cleared: return "cleared";
    case DeathCause::Pause: return "pause";
    case DeathCause::Other:
    case DeathCause::Count: break;
  }
  return "other";
}

// --- Creation and first frame ---------------------------------------------------

void GameManager::Awake() {
  // Only the registered instance adds listeners, and OnDestroy removes them under the matching
  // test.
  if (!RegisterInstance()) return;
  if (Quillmoor::TransportLayer::IAdManager* ads = Quillmoor::TransportLayer::TransportLayer::AdManager) {
    interstitialShown_ = ads->OnInterstitialShowEvent.AddListener(&AdUtilities::HandleInterstitialAdShow);
    rewardedShown_ = ads->OnRewardedVideoShowEvent.AddListener(&AdUtilities::HandleRewardedAdShow);
    adsHeard_ = ads;
  }
  sessionChanged_ = Quillmoor::TransportLayer::SessionCounter::OnSessionCountChanged.AddListener(
      [this] { HandleSessionChange(); });
  // The frame rate (60) and the screen-awake request are the window's
  // business on the desktop.
}

void GameManager::OnDestroy() {
  if (!IsInstance()) return;
  // The stored manager is touched only if it is still the current one. After a replacement the
  // pointer may refer to an object that no longer exists.
  if (adsHeard_ && adsHeard_ == Quillmoor::TransportLayer::TransportLayer::AdManager) {
    adsHeard_->OnInterstitialShowEvent.RemoveListener(interstitialShown_);
    adsHeard_->OnRewardedVideoShowEvent.RemoveListener(rewardedShown_);
  }
  adsHeard_ = nullptr;
  // The listener captures this, so it has to be gone before the object is.
  Quillmoor::TransportLayer::SessionCounter::OnSessionCountChanged.RemoveListener(sessionChanged_);
}

void GameManager::Start() {
  // Push notifications set up after an earlier launch start again here.
  namespace tl = Quillmoor::TransportLayer;
  if (DataManager::NotificationInitializedFirstTime() && tl::TransportLayer::NotificationManager &&
      !tl::TransportLayer::NotificationManager->IsInitialized())
    if (tl::TransportLayer* root = tl::TransportLayer::Instance()) root->InitializeNotificationManager();
  const Values& v = V();
  areaEdge = static_cast<float>(v.AreaSize() / 2);  // an odd side loses its half
  warningEdge = v.WarningSize() * 0.5f;
  dangerEdge = v.DangerSize() * 0.5f;
  if (backgroundSprite) backgroundSprite->sprite.size = {areaEdge, areaEdge};
  if (warningSprite) warningSprite->sprite.size = {warningEdge, warningEdge};
  if (dangerSprite) dangerSprite->sprite.size = {dangerEdge, dangerEdge};

  characters.clear();
  aiCharacters.clear();
  if (charactersContainer) {
    // Container order decides each snake's index. The first head found becomes characters[0],
    // which is the player unless the scene has already set one.
    for (engine::SceneObject* child : charactersContainer->Children()) {
      engine::SceneObject* head = child->Child(0);
      Character* c = head ? head->GetComponent<Character>() : nullptr;
      if (c) characters.push_back(c);
    }
  }
  // MoveAIInView expects the snake with index i at aiCharacters[i - 1]. That holds only while each
  // entry after the first is an AICharacter, since one that is skipped here would shift the rest.
  for (size_t i = 1; i < characters.size(); ++i)
    if (auto* ai = dynamic_cast<AICharacter*>(characters[i])) aiCharacters.push_back(ai);
  if (!player && !characters.empty()) player = characters[0];

  // Room is set aside for all snakes at once, so filling these lists during play need not
  // allocate. With 20 snakes DeadCheckList takes 144 contacts before it has to grow.
  deadCharacters.Reserve(characters.size() + 1);
  activeEnemies.reserve(characters.size());
  deactiveCharacters.reserve(characters.size());
  DeadCheckList.reserve(64 + 4 * characters.size());

  if (HitBoxPool* pool = HitBoxPool::Instance()) pool->Initialize();
  PrecreateRecords();

  if (player) player->Initialize(0);
  // The AI snakes enter play through the dead queue, so their first spawn and later ones share the
  // same search for free ground.
  for (size_t j = 1; j < characters.size(); ++j) {
    characters[j]->Initialize(static_cast<int>(j));
    AddDeadCharacter(characters[j]);
  }
  StartRoutine(AIRespawnRoutine());
  StartRoutine(CheckSkin());
}

void GameManager::PrecreateRecords() {
  // The player's death writes the match records; a store that meets a key
  // for the first time then adds an entry in the middle of play. Writing the
  // missing ones now, at the values they read as, moves that to the start.
  engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  if (!prefs) return;
  namespace K = RecordKeys;
  for (const char* key : {K::LastScore, K::BestScore, K::LastTailLength, K::BestTailLength, K::LastKill, K::BestKill,
                          K::TotalKillCount})
    if (!prefs->HasKey(key)) prefs->SetInt(key, prefs->GetInt(key, 0));
  for (const char* key : {K::LastSurviveTime, K::BestSurviveTime})
    if (!prefs->HasKey(key)) prefs->SetFloat(key, prefs->GetFloat(key, 0.0f));
}

engine::Routine GameManager::CheckSkin() {
  co_await engine::WaitForSeconds{0.1f};
  if (SkinCollection* skins = SkinCollection::Instance()) {
    skins->DailyPlayCalculation();
    skins->CheckItems(false);
    if (!skins->IndexList.empty())
      if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenCongrats();
  }
}

// --- Per frame -------------------------------------------------------------------

void GameManager::Update() {
  CharacterDeadCheck();

  const float dt = GetTime().DeltaTime();
  const auto& rows = V().DifficultySettings();
  // The table needs at least one row, because the upper bound of the clamp is its size minus one.
  const BestScoreDifficulty& row = rows[static_cast<size_t>(std::clamp<int>(difficultySettingIndex, 0,
                                                                            static_cast<int>(rows.size()) - 1))];
  if (player && player->Alive()) {
    // Culling runs every frame until killtimer, reset by ChooseDifficulty, has added up the row's
    // KillInterval in seconds. The bool argument selects the KillCharacter overload that sweeps
    // around the player.
    if (killActive && killtimer < static_cast<float>(row.KillInterval)) {
      KillCharacter(killActive);
      killtimer += dt;
    } else {
      killActive = false;
    }
    // isEvade lasts until its own timer reaches EvadeInterval; both timers stand still while the
    // player is dead.
    if (evadetimer < static_cast<float>(row.EvadeInterval)) evadetimer += dt;
    else isEvade = false;
  } else if (player) {
    // With the player dead, the choice of running and paused snakes is refreshed from here, around
    // the place where its head was left.
    MoveAIInView(player->Position(), true);
  }

  if (!aiCharacters.empty()) {
    // One AI snake is looked at per frame, in turn: with 20 of them, each is visited every
    // twentieth frame.
    const size_t i = static_cast<size_t>(GetTime().FrameCount() % static_cast<int64_t>(aiCharacters.size()));
    AICharacter* ai = aiCharacters[i];
    if (ai->Alive() && ai->isPause) {
      const int excess = ai->TailLength() - ai->GetTailLength();
      if (excess >= 5) {
        // The integer Range leaves out its upper bound, as the name lookup below relies on. An
        // excess of 5 would make an empty range and is taken whole; 12 draws 5 to 11, and 40 draws
        // 5 to 24.
        const int s = excess == 5 ? 5 : GetRandom().Range(5, std::min(excess, 25));
        ai->DistributeScore(s);
      }
    }
  }
}

// On a desktop, minimising is not leaving the game: the pause overlay stops
// the match instead of ending it, and only its Menu button ends it as a death.
void GameManager::OnApplicationPause(bool /*paused*/) {}

// --- Properties ------------------------------------------------------------------

ControllerType GameManager::SelectedController() {
  const int stored = engine::Locator<engine::Prefs>::Ref().GetInt(kSelectedControllerKey, 2);
  // A stored number outside 0 to 2 reads as Dynamic instead of being cast unchecked.
  if (stored < 0 || stored > 2) return ControllerType::Dynamic;
  return static_cast<ControllerType>(stored);
}

void GameManager::SetSelectedController(ControllerType type) {
  engine::Locator<engine::Prefs>::Ref().SetInt(kSelectedControllerKey, static_cast<int>(type));
}

float GameManager::GameLength() {
  // The value is refreshed only while the player lives, so after a death it keeps the length of
  // the finished run, which a revive then continues from.
  if (player && player->Alive()) gameLength = static_cast<float>(GetTime().GameTime()) - startTime;
  return gameLength;
}

// --- Match flow ------------------------------------------------------------------

void GameManager::StartGame(int length) {
  // -1 asks for the configured starting length.
  if (length == -1) length = V().CharacterLength();
  currentSkinIndex = SkinCollection::SelectedSkinIndex();
  startTime = static_cast<float>(GetTime().GameTime());
  StartRoutine(PlayerSpawnRoutine(length, 0, false));
}

void GameManager::StartGameWithSkin(int skinIndex) {
  currentSkinIndex = skinIndex;
  startTime = static_cast<float>(GetTime().GameTime());
  StartRoutine(PlayerSpawnRoutine(V().CharacterLength(), 0, false));
}

// A revive carries over tail length and kills, and keeps the skin index chosen when the match was
// started.
void GameManager::StartGameFromRevive() {
  if (!player) return;
  StartRoutine(PlayerSpawnRoutine(player->TailLength(), player->killCount, true));
}

// Picks the first row whose BestScore is above the player's best tail length, so rows must be in
// ascending order. With rows at 100 and 500 and a best of 250 the second is chosen; a best at or
// above the last row's figure ends on that last row. The two flags are only raised here, and
// Update lowers them when their timers run out.
void GameManager::ChooseDifficulty() {
  killtimer = 0.0f;
  evadetimer = 0.0f;
  const int best = ScoreManager::BestTailLength();
  const auto& rows = V().DifficultySettings();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (best < rows[i].BestScore) {
      if (rows[i].KillInterval > 0) killActive = true;
      if (rows[i].EvadeInterval > 0) isEvade = true;
      difficultySettingIndex = static_cast<int>(i);
      return;
    }
    const BestScoreDifficulty& previous =
        rows[static_cast<size_t>(std::clamp<int>(difficultySettingIndex, 0, static_cast<int>(rows.size()) - 1))];
    if (previous.KillInterval > 0) killActive = true;
    if (previous.EvadeInterval > 0) isEvade = true;
    difficultySettingIndex = static_cast<int>(rows.size()) - 1;
  }
}

engine::Routine GameManager::PlayerSpawnRoutine(int length, int killCount, bool reviving) {
  // The search below can last several frames, and a second start during that time is dropped.
  if (playerSpawning || !player) co_return;
  playerSpawning = true;
  revive = reviving;
  if (reviving) {
    // Moves the start back by the time already played. After a run of 40 seconds, a revive at game
    // time 100 sets the start to 60, so five seconds later the length reads 45.
    startTime = static_cast<float>(GetTime().GameTime()) - gameLength;
  } else {
    startTime = static_cast<float>(GetTime().GameTime());
    gameLength = 0.0f;
    DataManager::SetTotalPlayCount(engine::SaturatingAdd(DataManager::TotalPlayCount(), 1));
    firstGamePlayed = true;
  }

  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  engine::Vec2 position;
  for (;;) {
    ChooseDifficulty();
    // A revive accepts the first position drawn and clears a small circle around it. If culling is
    // active, the wider clearing after the loop covers this instead.
    if (reviving) {
      position = GetRandomPosition();
      if (!killActive) ClearAround(position, V().CharacterBornRadiusToHead() / 3.0f);
      break;
    }
    bool found = false;
    // Ten positions are tried per frame before yielding, so a crowded map delays the start without
    // stalling the frame. With no physics world, any position counts as free.
    for (int attempt = 0; attempt < 10 && !found; ++attempt) {
      position = GetRandomPosition();
      found = !world || world->OverlapCircle(position, V().PlayerBornRadius(), cols, kHeadAndTailMask) == 0;
    }
    if (found) break;
    co_await engine::EndOfFrame{};
  }

  if (killActive) {
    const FollowingCamera* camera = FollowingCamera::Instance();
    // Clears as far as the corner of the view. Without a camera the radius is 0, and ClearAround
    // then does nothing.
    ClearAround(position, camera ? camera->GetEdgeDistance() : 0.0f);
    co_await engine::EndOfFrame{};
  }

  SpawnCharacter(Values::PlayerName(), currentSkinIndex, player, position, length, killCount);
  ++figures.playerSpawns;
  if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenGame();
  // Listeners run after Born and OpenGame, so they find the player already placed.
  OnGameStart.Invoke();
  playerSpawning = false;
}

void GameManager::ClearAround(engine::Vec2 pos, float radius) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!world || radius <= 0.0f) return;
  const int n = world->OverlapCircle(pos, radius, cols, kHeadAndTailMask);
  for (int i = 0; i < n; ++i) {
    Character* c = SnakeOf(cols[static_cast<size_t>(i)]);
    // Head and tail are separate colliders, so one snake may appear several times among the hits.
    if (!c || !c->Alive()) continue;
    // Has to come before the finalizing call, because CountDeath ignores a snake that is no longer
    // alive.
    CountDeath(c, DeathCause::Cleared);
    c->FinalizeImmediate();
  }
}

void GameManager::SpawnCharacter(std::string_view name, int skinIndex, Character* character, engine::Vec2 position,
                                 int characterLength, int killCount) {
  // The whole snake hangs under the root, so the root is activated before Born sets up its parts.
  if (engine::SceneObject* root = character->Object().Parent()) root->SetActive(true);
  else character->Object().SetActive(true);
  // The player starts without a heading and stands until one is chosen. An AI snake draws 0 to 3,
  // which the cast takes as one of the four headings.
  const UnitDirection heading =
      character == player ? UnitDirection::None : static_cast<UnitDirection>(GetRandom().Range(0, 4));
  character->Born(name, skinIndex, position, heading, characterLength, killCount);
}

void GameManager::AddDeadCharacter(Character* c) {
  if (c) deadCharacters.Enqueue(c);
}

Character* GameManager::PopDead() {
  if (deadCharacters.Empty()) return nullptr;
  Character* c = deadCharacters.Dequeue();
  return c;
}

// Handles one snake per pass, each after at least 0.05 seconds and the end of a frame, so twenty
// queued snakes take over a second to enter.
engine::Routine GameManager::AIRespawnRoutine() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  for (;;) {
    co_await engine::WaitUntil{[this] { return !deadCharacters.Empty(); }};
    co_await engine::WaitForSeconds{0.05f};
    co_await engine::EndOfFrame{};
    engine::Vec2 position = GetRandomPosition();
    while (world && world->OverlapCircle(position, V().CharacterBornRadiusToHead(), cols, kHeadAndTailMask) > 0) {
      co_await engine::EndOfFrame{};
      position = GetRandomPosition();
    }
    // The snake leaves the queue only once a free place is known. Nothing suspends between the
    // last overlap test and Born, so no other routine can take the place in between.
    Character* snake = PopDead();
    if (!snake) continue;
    const int length = GetRandom().Range(V().AiInitialTailLengthMin(), V().AiInitialTailLengthMax());
    SkinStoreManager* skins = SkinStoreManager::Instance();
    SpawnCharacter(GetRandomName(), skins ? skins->GetRandomSkinIndex() : 0, snake, position, length, 0);
    ++figures.aiSpawns;
  }
}

void GameManager::HandleSessionChange() {
  // Zero means no date is stored yet, so later sessions leave the first one alone.
  if (DataManager::FirstOpenedDateAsMilliseconds() == 0)
    {
    const engine::Clock* clock = engine::Locator<engine::Clock>::Get();
    DataManager::SetFirstOpenedDateAsMilliseconds(clock ? clock->UtcMilliseconds() : engine::SystemClock().UtcMilliseconds());
  }
}

// --- Small operations ------------------------------------------------------------

engine::Vec2 GameManager::GetRandomPosition() {
  // Keeps spawns 5 units away from the border: an areaEdge of 50 gives coordinates from -45 to 45.
  // areaEdge has to be above 5 for the range to run upward.
  const float e = areaEdge - 5.0f;
  const float x = GetRandom().Range(-e, e);
  const float y = GetRandom().Range(-e, e);
  return {x, y};
}

std::string_view GameManager::GetRandomName() {
  const int draw = GetRandom().Range(0, 10);
  const auto& names = V().names;
  std::string_view name = kProductName;
  // Draws 0 and 1 out of ten keep the product name, about one spawn in five, as does an empty name
  // list.
  if (draw >= 2 && !names.empty()) name = names[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(names.size())))];
  // Sixteen letters, not bytes: a cut inside a letter would show as garbage.
  return engine::Utf8Prefix(name, 16);
}

bool GameManager::IsInsideOfMap(engine::Vec2 pos) const {
  // The comparison is strict, so a point exactly on the border is outside here, although
  // ClassifyArea still calls it Inside.
  return std::fabs(pos.x) < areaEdge && std::fabs(pos.y) < areaEdge;
}

bool GameManager::IsInsideLivingArea(engine::Vec2 pos) const {
  return std::fabs(pos.x) < warningEdge && std::fabs(pos.y) < warningEdge;
}

UnitDirection GameManager::GetUnitDirectionFromVector2(engine::Vec2 dir) {
  // Equal parts count as vertical, and a zero vector gives Up. A caller for whom no input must
  // mean no heading has to filter that out first, as the stick's dead zone does.
  if (std::fabs(dir.x) > std::fabs(dir.y)) return dir.x > 0.0f ? UnitDirection::Right : UnitDirection::Left;
  return dir.y >= 0.0f ? UnitDirection::Up : UnitDirection::Down;
}

Character::UnitAreaStatus GameManager::ClassifyArea(engine::Vec2 pos) const {
  const float ax = std::fabs(pos.x), ay = std::fabs(pos.y);
  // The outer limit is tested first, because a point beyond it is beyond areaEdge too. With edges
  // at 50 and 60, x = 50 is Inside, 55 is Warning and 61 is Danger.
  if (ax > warningEdge || ay > warningEdge) return Character::UnitAreaStatus::Danger;
  if (ax > areaEdge || ay > areaEdge) return Character::UnitAreaStatus::Warning;
  return Character::UnitAreaStatus::Inside;
}

// A tail hit leads to its snake through TailCollider, while a head carries the Character itself.
// Other tags give null, which callers must expect.
Character* GameManager::SnakeOf(engine::Collider2D* hit) const {
  if (!hit) return nullptr;
  if (hit->GetTag() == Tags::Tail) {
    const TailCollider* tail = hit->Object().GetComponent<TailCollider>();
    return tail ? tail->Owner() : nullptr;
  }
  if (hit->GetTag() == Tags::Character) return hit->Object().GetComponent<Character>();
  return nullptr;
}

// --- Visibility --------------------------------------------------------------------

void GameManager::MoveAIInView(engine::Vec2 pos, bool useRankForFrequance) {
  // Snakes with a head or tail within the check radius are set running, and the remaining AI
  // snakes are paused.
  activeEnemies.clear();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  const int n = world ? world->OverlapCircle(pos, V().CharacterCheckRadius(), tempHits, kHeadAndTailMask) : 0;
  for (int i = 0; i < n; ++i) {
    Character* c = SnakeOf(tempHits[static_cast<size_t>(i)]);
    // Index 0 has no AI slot; index 3 maps to aiCharacters[2].
    if (!c || c == player || c->Index() < 1 || static_cast<size_t>(c->Index()) > aiCharacters.size()) continue;
    AICharacter* ai = aiCharacters[static_cast<size_t>(c->Index() - 1)];
    // A snake hit by both head and tail is handled once.
    if (std::find(activeEnemies.begin(), activeEnemies.end(), ai) != activeEnemies.end()) continue;
    activeEnemies.push_back(ai);
    ai->CharacterPause(false, useRankForFrequance);
  }
  deactiveCharacters.clear();
  for (AICharacter* ai : aiCharacters)
    if (std::find(activeEnemies.begin(), activeEnemies.end(), ai) == activeEnemies.end())
      deactiveCharacters.push_back(ai);
  for (AICharacter* ai : deactiveCharacters) ai->CharacterPause(true, useRankForFrequance);
}

// --- Collisions and deaths -----------------------------------------------------------

void GameManager::AddCharacter2DeadList(Character* killer, Character* killed, CharacterCollisionPoint howTo) {
  DeadCheckList.emplace_back(killer, killed, howTo);
  RefreshDeadList();
}

// The list is already in order before each addition, so only the newest entry moves: Tail, Tail,
// Head becomes Head, Tail, Tail.
void GameManager::RefreshDeadList() {
  // Smashes are settled before crashes; arrival order holds within each kind.
  // An insertion pass rather than std::stable_partition, which takes a
  // scratch buffer from the heap on every call.
  for (size_t i = 1; i < DeadCheckList.size(); ++i)
    for (size_t j = i; j > 0 && DeadCheckList[j].CollisionPoint() == CharacterCollisionPoint::Head &&
                       DeadCheckList[j - 1].CollisionPoint() == CharacterCollisionPoint::Tail;
         --j)
      std::swap(DeadCheckList[j], DeadCheckList[j - 1]);
}

void GameManager::CharacterDeadCheck() {
  if (DeadCheckList.empty()) return;
  // Taken by value, so it stays valid if the list grows or is reordered while the death is
  // handled. One contact is settled per call.
  const CharacterCollision c = DeadCheckList.front();
  Character* killer = c.Killer();
  Character* killed = c.Killed();
  // Both must still be alive. If two snakes each report the other, the first entry settled
  // decides, and the second is discarded once its killer is dead.
  if (killer && killed && killer->Alive() && killed->Alive()) {
    const bool killerIsPlayer = killer->Index() == 0;
    const bool killedIsPlayer = killed->Index() == 0;
    Notifier* notifier = Notifier::Instance();
    const engine::Sprite& killerHead = killer->GetSkinObject().skinSprites.headSprite;
    const engine::Sprite& killedHead = killed->GetSkinObject().skinSprites.headSprite;
    if (c.CollisionPoint() == CharacterCollisionPoint::Tail) {
      // A contact between two AI snakes produces neither a message nor an analytics event.
      if (killerIsPlayer) {
        if (notifier) notifier->AddCrashMessage(killed->DisplayName(), "You killed ", killedHead, killerHead);
        AnalyticUtility::SendEvent("GD_Player_Kill_Tail");
        AnalyticUtility::LogGD_PlayerEvent("Kill", "Tail");
      } else if (killedIsPlayer) {
        if (notifier) notifier->AddCrashMessage(killer->DisplayName(), "You were killed by ", killedHead, killerHead);
        AnalyticUtility::SendEvent("GD_Player_Death_Tail");
        AnalyticUtility::LogGD_PlayerEvent("Death", "Tail");
      }
    } else {
      if (killerIsPlayer) {
        if (notifier) notifier->AddSmashMessage(killed->DisplayName(), "You smashed ", killerHead, killedHead);
        AnalyticUtility::SendEvent("GD_Player_Kill_Smash");
        AnalyticUtility::LogGD_PlayerEvent("Kill", "Smash");
      } else if (killedIsPlayer) {
        if (notifier) notifier->AddSmashMessage(killer->DisplayName(), "You were smashed by", killerHead, killedHead);
        AnalyticUtility::SendEvent("GD_Player_Death_Smash");
        AnalyticUtility::LogGD_PlayerEvent("Death", "Smash");
      }
    }
    if (killedIsPlayer && !killerIsPlayer) {
      figures.lastPlayerKiller = killer;
      figures.lastPlayerKillerHead = killer->Position();
    }
    if (killedIsPlayer && !killerIsPlayer)
      if (const auto* ai = dynamic_cast<const AICharacter*>(killer); ai && ai->isPause) ++figures.playerDeathsByPausedSnakes;
    // Counted ahead of KillCharacter, which ends in Finalize; the count accepts only a living
    // snake.
    CountDeath(killed, c.CollisionPoint() == CharacterCollisionPoint::Tail ? DeathCause::Crash : DeathCause::Smash);
    KillCharacter(killer, killed);
  }
  // Looked up by value instead of erasing the front, since the entry may have moved in the
  // meantime.
  const auto it = std::find(DeadCheckList.begin(), DeadCheckList.end(), c);
  if (it != DeadCheckList.end()) DeadCheckList.erase(it);
}

// A null killer is allowed and means that nobody is credited.
void GameManager::KillCharacter(Character* killer, Character* killed) {
  if (!killed || !killed->Alive()) return;
  if (killer) killer->killCount += 1;
  DieProgress(killed);
}

// Removes snakes near the player whose heads are out of view. It uses _cols, a buffer separate
// from the one the spawn searches share.
void GameManager::KillCharacter(bool active) {
  if (!active || !player) return;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetScene());
  if (!world) return;
  const FollowingCamera* camera = FollowingCamera::Instance();
  const float e = camera ? camera->GetEdgeDistance() : 0.0f;
  const engine::Vec2 p = player->Position();
  const int n = world->OverlapCircle(p, V().CharacterBornRadiusToHead() + 10.0f, _cols, kHeadAndTailMask);
  for (int i = 0; i < n; ++i) {
    engine::Collider2D* hit = _cols[static_cast<size_t>(i)];
    Character* c = SnakeOf(hit);
    if (!c || c == player) continue;
    // The distance is measured to the head whichever collider was hit. With e at 20, a snake found
    // by its tail goes when its head is more than 20 away, and one found by its head at more than
    // 25.
    const float threshold = hit->GetTag() == Tags::Character ? e + 5.0f : e;
    if (DistanceCalculate(p, c->Position()) > threshold && c->Alive()) {
      CountDeath(c, DeathCause::Cull);
      c->Finalize();
    }
  }
}

void GameManager::CountDeath(Character* killed, DeathCause cause) {
  if (!killed || !killed->Alive()) return;
  if (killed == player) {
    // Crash and smash have their killer noted by CharacterDeadCheck just before; for other causes
    // an earlier killer must not linger.
    if (cause != DeathCause::Crash && cause != DeathCause::Smash) figures.lastPlayerKiller = nullptr;
    ++figures.playerDeaths;
    ++figures.playerDeathsBy[static_cast<size_t>(cause)];
  } else {
    ++figures.aiDeaths[static_cast<size_t>(cause)];
  }
}

void GameManager::DieProgress(Character* killed, DeathCause cause) {
  if (!killed || !killed->Alive()) return;
  // Deaths through the director's own rules were counted where the cause is
  // known; a zone countdown or a pause arrives here with its cause.
  if (cause != DeathCause::Other) CountDeath(killed, cause);
  // The results are taken while the snake is still alive, before Finalize begins to take it down.
  if (killed == player) FinishGame(player->killCount, player->Score());
  killed->Finalize();
}

// --- End of a match ------------------------------------------------------------------

void GameManager::FinishGame(int /*kill*/, int /*score*/) {
  gameLength = static_cast<float>(GetTime().GameTime()) - startTime;
  // A revive is offered at most once per match: revive is already true on the second death, which
  // goes straight to the death screen. On the revive path nothing is recorded yet.
  if (revive || !TL_AdUtility::HasRewardedVideo()) ShowDeadScreen(V().GameOverTimeout());
  else StartRoutine(OpenReviveLater(V().GameOverTimeout()));
}

engine::Routine GameManager::OpenReviveLater(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenRevive();
}

engine::Routine GameManager::OpenDeadLater(float delay) {
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
  if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenDead();
}

void GameManager::ShowDeadScreen(float delay) {
  if (!player) return;
  // Whole seconds, cut off and not rounded: 59.9 becomes 59.
  const int survival = static_cast<int>(gameLength);
  // The screen is filled before SetGameResult stores this match, so BestScore is still the best
  // from before it.
  if (UIScreenController* ui = UIScreenController::Instance(); ui && ui->deadScreen)
    ui->deadScreen->SetValues(player->TailLength(), survival, player->killCount, player->TailLength(),
                              ScoreManager::BestScore());
  SetGameResult(player->Score(), player->TailLength(), player->killCount, survival);
  // The results are final before the death screen opens, even when it opens
  // at once (delay 0, from the revive screen).
  OnGameEnd.Invoke();
  StartRoutine(OpenDeadLater(delay));
}

void GameManager::SetGameResult(int score, int tailLength, int killCount, int surviveTime) {
  // The records of the match are written in one place; each best is reported right after it is stored, in the order kill,
  // score, survive time, tail length.
  // The handler holds one reference, so the std::function keeps it inline
  // instead of on the heap.
  struct Figures {
    int score, tailLength, killCount, surviveTime;
  } const f{score, tailLength, killCount, surviveTime};
  // The record receives the unrounded gameLength, while the reports below use whole seconds.
  ScoreManager::RecordMatchResult({score, tailLength, killCount, gameLength}, [&f](ScoreManager::Best best) {
    switch (best) {
      case ScoreManager::Best::Kill:
        AnalyticUtility::SetKillDimension(f.killCount);
        SocialPlatformUtilities::SendBestKillCount(f.killCount);
        break;
      case ScoreManager::Best::Score: AnalyticUtility::SetScoreDimension(f.score); break;
      case ScoreManager::Best::SurviveTime:
        AnalyticUtility::SetTimeDimension(static_cast<float>(f.surviveTime));
        SocialPlatformUtilities::SendBestSurviveTime(static_cast<int>(f.surviveTime));
        break;
      case ScoreManager::Best::TailLength: SocialPlatformUtilities::SendLongestVorple(f.tailLength); break;
    }
  });
  struct Result {
    const char* fresh;
    const char* freshStat;
    const char* revived;
    const char* revivedStat;
    float value;
  };
  const Result results[] = {
      {"GD_Player_GameResult_Kills", "Kills", "GD_Player_GameResult_KillsRevived", "KillsRevived",
       static_cast<float>(killCount)},
      {"GD_Player_GameResult_TailLength", "TailLength", "GD_Player_GameResult_TailLengthRevived", "TailLengthRevived",
       static_cast<float>(tailLength)},
      {"GD_Player_GameResult_Score", "Score", "GD_Player_GameResult_ScoreRevived", "ScoreRevived",
       static_cast<float>(score)},
      {"GD_Player_GameResult_SurvivalTime", "SurvivalTime", "GD_Player_GameResult_SurvivalTimeRevived",
       "SurvivalTimeRevived", static_cast<float>(surviveTime)},
  };
  // A match continued by a revive reports under its own names, which keeps its figures apart from
  // those of single runs.
  for (const Result& r : results) {
    AnalyticUtility::SendEvent(revive ? r.revived : r.fresh, r.value);
    AnalyticUtility::LogGD_PlayerEvent("GameResult", revive ? r.revivedStat : r.freshStat, r.value);
  }
}

}  // namespace vorple
