// The match director: small operations, the queue of contacts and its
// resolution order, the arena zones, spawns, revives and the records of a
// finished match.
#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "MatchTestScene.h"
#include "screens/DeadScreen.h"
#include "screens/PauseOverlay.h"
#include "TransportLayer/TL_AdUtility.h"
#include "support/TransportFakes.h"
#include "progression/DataManager.h"
#include "screens/AdUtilities.h"
#include "progression/ScoreManager.h"

namespace vorple {
namespace {

using testing::BornAt;
using testing::MatchTestScene;
using Area = Character::UnitAreaStatus;

// The longer component picks the axis and its sign the direction. A tie goes to the vertical axis,
// so (3, -3) gives Down and (1, 1) gives Up, and the zero vector counts as Up because its y is not
// negative.
TEST(GameManagerOps, UnitDirectionFromVector) {
  struct Case {
    engine::Vec2 v;
    UnitDirection d;
  };
  const Case cases[] = {{{3, -3}, UnitDirection::Down}, {{0, 0}, UnitDirection::Up},  {{2, 1}, UnitDirection::Right},
                        {{-2, 1}, UnitDirection::Left}, {{1, 1}, UnitDirection::Up},  {{-1, -1}, UnitDirection::Down},
                        {{0, -0.5f}, UnitDirection::Down}};
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::GetUnitDirectionFromVector2(c.v), c.d) << c.v.x << ", " << c.v.y;
}

// The three sides are halved into distances from the centre: 41 gives 20, 50 gives 25 and 60 gives
// 30. Danger already begins past the warning edge at 25, not at the danger edge.
TEST(GameManagerOps, ArenaSquaresAndZones) {
  MatchTestScene m(0, [](ValuesSettings& s) {
    s.areaSize = 41;  // an odd side loses its half
    s.warningSize = 50;
    s.dangerSize = 60;
  });
  m.Step();
  EXPECT_EQ(m.gm->AreaEdge(), 20.0f);
  EXPECT_EQ(m.gm->WarninigEdge(), 25.0f);
  EXPECT_EQ(m.gm->DangerEdge(), 30.0f);
  struct Case {
    engine::Vec2 p;
    Area area;
    bool insideMap;
  };
  // The zone edges belong to the inner zone, while the map test leaves its edge out: at x = 20 a
  // point is still in the Inside zone but no longer inside the map, and at y = -25 it is still
  // only Warning.
  const Case cases[] = {{{0, 0}, Area::Inside, true},       {{20, 0}, Area::Inside, false},
                        {{20.01f, 0}, Area::Warning, false}, {{0, -25}, Area::Warning, false},
                        {{-25.01f, 3}, Area::Danger, false}, {{19.9f, -19.9f}, Area::Inside, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(m.gm->ClassifyArea(c.p), c.area) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(m.gm->IsInsideOfMap(c.p), c.insideMap) << c.p.x << ", " << c.p.y;
  }
  // The area edge is 20, so the bound of 15 means random positions keep at least 5 units away from
  // it on both axes.
  for (int i = 0; i < 200; ++i) {
    const engine::Vec2 p = m.gm->GetRandomPosition();
    EXPECT_LE(std::fabs(p.x), 15.0f);
    EXPECT_LE(std::fabs(p.y), 15.0f);
  }
}

// The first nickname has 24 characters, so the limit of 16 holds only if names are cut. The
// product name is mixed in among them and has to fit the same limit.
TEST(GameManagerOps, RandomNamesAndStoredController) {
  MatchTestScene m;
  m.values->nickNamesText = "ALongNicknameOfTwentyOne\nBee\n";
  m.Step();
  int titles = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::string_view name = m.gm->GetRandomName();
    EXPECT_LE(name.size(), 16u);
    if (name == kProductName) ++titles;
  }
  // About one draw in five gives the product name. The standard deviation over 1000 draws is near
  // 13, so a margin of 60 tolerates chance but not a changed share.
  EXPECT_NEAR(titles, 200, 60);

  // Nothing is stored yet in this scene's in-memory preferences, so this is the default. The
  // stored 7 below stands for a damaged or foreign value, which reads as Dynamic.
  EXPECT_EQ(GameManager::SelectedController(), ControllerType::Left);
  m.prefs.SetInt(GameManager::kSelectedControllerKey, 7);
  EXPECT_EQ(GameManager::SelectedController(), ControllerType::Dynamic);
  GameManager::SetSelectedController(ControllerType::Right);
  EXPECT_EQ(GameManager::SelectedController(), ControllerType::Right);
}

// Most tests here feed contacts by hand: the snake whose head hits receives the call, with the
// other's collider for a head or edgeCollider for a tail. The snakes are placed far apart so that
// the physics step adds no contacts of its own.
class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override { m.Step(); }
  Character* Snake(int index, engine::Vec2 at, int length, UnitDirection heading = UnitDirection::Right) {
    Character* c = m.AddLooseSnake(index);
    BornAt(c, at, heading, length);
    return c;
  }
  MatchTestScene m;
};

TEST_F(CollisionTest, HeadOnTheLongerSnakeWinsAndOnlyThePlayerSeesNotices) {
  Character* a = Snake(1, {0, 0}, 20);
  Character* b = Snake(2, {30, 30}, 30);
  // Both sides report the same meeting, as the physics step would, so the queue holds two entries
  // for one death. The shorter snake, 20 against 30, must die once and the longer be credited
  // once.
  a->OnTriggerEnter2D(*b->collider);
  b->OnTriggerEnter2D(*a->collider);
  EXPECT_EQ(m.gm->PendingCollisions(), 2u);
  const int scoreBefore = b->Score();
  m.Step();
  EXPECT_FALSE(a->Alive());
  EXPECT_TRUE(b->Alive());
  EXPECT_EQ(b->killCount, 1);
  EXPECT_EQ(b->Score(), scoreBefore) << "a kill gives no score";
  m.Step();
  EXPECT_EQ(m.gm->PendingCollisions(), 0u);
  EXPECT_EQ(b->killCount, 1) << "the second entry names a dead snake and is dropped";
  EXPECT_EQ(m.notifier->NoticeCount(), 0);
  EXPECT_EQ(m.gm->figures.aiDeaths[static_cast<size_t>(DeathCause::Smash)], 1);
}

TEST_F(CollisionTest, EqualHeadsKillExactlyOne) {
  Character* a = Snake(1, {0, 0}, 20);
  Character* b = Snake(2, {30, 30}, 20);
  a->OnTriggerEnter2D(*b->collider);  // a names itself the killer
  b->OnTriggerEnter2D(*a->collider);  // and so does b
  // Three steps leave time for the second entry to be handled too, so a wrong second death would
  // show here.
  m.Step(3);
  EXPECT_NE(a->Alive(), b->Alive());
  EXPECT_TRUE(a->Alive()) << "the first queued entry wins";
}

TEST_F(CollisionTest, HeadOnEntriesAreResolvedBeforeCrashes) {
  Character* a = Snake(1, {0, 0}, 20);
  Character* b = Snake(2, {30, 30}, 20);
  Character* c = Snake(3, {-30, 30}, 40);
  // The crash is queued first on purpose: in plain queue order a would die by it and b would get
  // the kill. The credit going to c shows that head-on entries are taken first.
  a->OnTriggerEnter2D(*b->edgeCollider);  // crash: a dies, b credited
  c->OnTriggerEnter2D(*a->collider);      // smash: a dies, c credited
  m.Step();
  EXPECT_FALSE(a->Alive());
  EXPECT_EQ(c->killCount, 1);
  EXPECT_EQ(b->killCount, 0);
}

TEST_F(CollisionTest, CrossedCrashesInOneStepResolveTheFirstQueued) {
  // The start does not place the player at once; the two steps let it spawn before the contacts
  // are made.
  m.gm->StartGame(-1);
  m.Step(2);
  ASSERT_TRUE(m.player->Alive());
  // Forty units away, the AI snake cannot reach the standing player within these few steps, so the
  // two contacts below are the only ones.
  Character* ai = Snake(1, m.player->Position() + engine::Vec2{40, 0}, 30);
  m.player->OnTriggerEnter2D(*ai->edgeCollider);  // the player runs into the AI's tail
  ai->OnTriggerEnter2D(*m.player->edgeCollider);  // and the AI into the player's
  m.Step();
  EXPECT_FALSE(m.player->Alive());
  EXPECT_TRUE(ai->Alive());
  EXPECT_EQ(ai->killCount, 1);
  ASSERT_EQ(m.notifier->NoticeCount(), 1);
  EXPECT_EQ(m.notifier->LastNotice().message, "You were killed by ");
  // The killer's name arrives quoted and wrapped in a colour tag. BornAt names its snakes Loose.
  EXPECT_EQ(m.notifier->LastNotice().secondMessage, "\"<color=\"red\">Loose</color>\"");
  m.Step();
  EXPECT_TRUE(ai->Alive()) << "its killer was dead by then";
  EXPECT_EQ(m.gm->PendingCollisions(), 0u);
}

TEST_F(CollisionTest, PlayerKillNotices) {
  m.gm->StartGame(-1);
  m.Step(2);
  Character* tail = Snake(1, {60, 60}, 20);
  Character* head = Snake(2, {-60, 60}, 5);
  // The snake that runs into a tail is the one that dies, so the call is made on it and the
  // player, who owns the tail, gets the kill.
  tail->OnTriggerEnter2D(*m.player->edgeCollider);
  m.Step();
  EXPECT_EQ(m.notifier->LastNotice().message, "You killed ");
  EXPECT_EQ(m.player->killCount, 1);
  m.player->OnTriggerEnter2D(*head->collider);  // player 10 long against 5
  m.Step();
  EXPECT_EQ(m.notifier->LastNotice().type, NotificationType::Smash);
  EXPECT_EQ(m.notifier->LastNotice().message, "You smashed ");
  EXPECT_EQ(m.player->killCount, 2);
}

// No contact is fed by hand here. At lengths 10 and 30 the snakes move at 8.4 and 9.2 units a
// second, so the gap of 6 closes in about 20 frames, well inside the limit of 60. The offset of
// 0.2 in height still lets the heads meet.
TEST_F(CollisionTest, HeadsMeetingInThePhysicsStepQueueBothSides) {
  Character* a = Snake(1, {0, 0}, 10, UnitDirection::Right);
  Character* b = Snake(2, {6, 0.2f}, 30, UnitDirection::Left);
  for (int i = 0; i < 60 && a->Alive(); ++i) m.Step();
  EXPECT_FALSE(a->Alive());
  EXPECT_TRUE(b->Alive());
  EXPECT_EQ(b->killCount, 1);
}

TEST(Zones, PlayerCountdownGoesByFramesAndEndsTheMatch) {
  MatchTestScene m;
  m.Step();
  m.gm->StartGame(-1);
  m.Step(2);
  ASSERT_TRUE(m.player->Alive());
  // Place the player beyond the warning edge and let it stand there.
  m.player->Object().SetPosition({m.gm->WarninigEdge() + 2.0f, 0.0f});
  m.Step();
  EXPECT_EQ(m.player->AreaStatus(), Area::Danger);
  EXPECT_EQ(m.zoneNotifier->Shown(), DangerzoneNotifier::MessageType::DangerZone);
  // Counting starts at one because the step above, which noticed the zone, already belongs to the
  // countdown.
  int frames = 1;
  while (m.player->Alive() && frames < 400) {
    m.Step(1, 1.0f / 30.0f);  // frame time does not matter
    ++frames;
  }
  EXPECT_FALSE(m.player->Alive());
  // At 1/30 of a second per frame this is over ten seconds, while the same count at 1/60 would be
  // about five. A countdown kept in seconds would therefore miss this number at one of the two
  // rates.
  EXPECT_NEAR(frames, 313, 2);
  EXPECT_EQ(m.gm->figures.playerDeaths, 1);
}

TEST(Zones, ReturningBeforeTheCountdownEndsSaves) {
  MatchTestScene m;
  m.Step();
  m.gm->StartGame(-1);
  m.Step(2);
  const float edge = m.gm->WarninigEdge();
  m.player->Object().SetPosition({edge + 2.0f, 0.0f});
  // A hundred frames start the countdown but stay well below the roughly 313 it needs to kill.
  m.Step(100);
  m.player->Object().SetPosition({m.gm->AreaEdge() + 1.0f, 0.0f});
  m.Step();
  EXPECT_EQ(m.player->AreaStatus(), Area::Warning);
  EXPECT_EQ(m.zoneNotifier->Shown(), DangerzoneNotifier::MessageType::WarningZone);
  // Together with the hundred frames before, this is far more than a full countdown, so the player
  // survives only if standing in the warning zone does not carry it on.
  m.Step(400);
  EXPECT_TRUE(m.player->Alive());
  m.player->Object().SetPosition({0.0f, 0.0f});
  m.Step();
  EXPECT_EQ(m.zoneNotifier->Shown(), DangerzoneNotifier::MessageType::None);
}

TEST(Zones, AnAISnakeBeyondTheEdgeDiesAfterThreeRealSeconds) {
  MatchTestScene m;
  m.Step();
  Character* c = m.AddLooseSnake(1);
  // It is born heading outward, so it stays beyond the edge for the whole wait.
  BornAt(c, {m.gm->WarninigEdge() + 3.0f, 0.0f}, UnitDirection::Right, 10);
  m.scene.GetTime().SetTimeScale(0.5f);  // real seconds, not game seconds
  // 179 frames are 2.98 real seconds and three more make 3.03. At half time scale only about 1.5
  // game seconds have passed by then, so a timer on game time would leave the snake alive.
  m.Step(179);
  EXPECT_TRUE(c->Alive());
  m.Step(3);
  EXPECT_FALSE(c->Alive());
  EXPECT_EQ(m.gm->figures.aiDeaths[static_cast<size_t>(DeathCause::Zone)], 1);
}

class MatchFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { m.Step(); }
  // Spawning takes a few frames after the start, so this steps until the player is alive, ten
  // frames at most, rather than relying on an exact count.
  void StartAndWait() {
    m.gm->StartGame(-1);
    for (int i = 0; i < 10 && !m.player->Alive(); ++i) m.Step();
    ASSERT_TRUE(m.player->Alive());
  }
  // The order of these members matters: the facade points at the two fakes, and members are
  // destroyed in reverse, so the scene goes first, then the facade, then the fakes.
  testing_support::FakeAdManager ads;
  testing_support::FakeAnalyticManager analytics;
  testing_support::ScopedFacade facade{&ads, &analytics};
  MatchTestScene m{2};
};

TEST_F(MatchFlowTest, StartGamePlacesAStandingPlayerAndOpensTheGameScreen) {
  int started = 0;
  // The event is static and outlives the test, so the handler, which refers to a local variable,
  // must be removed before the test returns.
  const auto id = GameManager::OnGameStart.AddListener([&] { ++started; });
  StartAndWait();
  GameManager::OnGameStart.RemoveListener(id);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(m.ui->CurrentScreenType(), UIScreenType::Game);
  EXPECT_EQ(m.player->TailLength(), m.values->CharacterLength());
  EXPECT_EQ(m.player->LastAddedDirection(), UnitDirection::None);
  EXPECT_EQ(DataManager::TotalPlayCount(), 1);
  EXPECT_TRUE(m.gm->firstGamePlayed);
  const engine::Vec2 p = m.player->Position();
  m.Step(30);
  EXPECT_EQ(m.player->Position(), p) << "it waits for its first heading";
}

TEST_F(MatchFlowTest, AStartHandlerMayRemoveItselfAndAddOthersWhileTheStartIsRaised) {
  int once = 0, added = 0;
  std::vector<GameEvent::Token> tokens;
  GameEvent::Token self;
  // The handler captures its own token by reference because the token is assigned only after
  // AddListener returns. It is filled in by the time the event is raised.
  self = GameManager::OnGameStart.AddListener([&] {
    ++once;
    GameManager::OnGameStart.RemoveListener(self);
    // Enough new handlers to move the handler list while it is being walked.
    for (int i = 0; i < 32; ++i) tokens.push_back(GameManager::OnGameStart.AddListener([&] { ++added; }));
  });
  StartAndWait();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 0) << "handlers added during a raise wait for the next one";
  // Raising the event by hand is the next raise: the 32 handlers added during the first one now
  // run once each, and the removed one stays silent.
  GameManager::OnGameStart.Invoke();
  EXPECT_EQ(once, 1) << "a removed handler is not called again";
  EXPECT_EQ(added, 32);
  for (GameEvent::Token t : tokens) GameManager::OnGameStart.RemoveListener(t);
}

TEST_F(MatchFlowTest, AFinishedMatchWritesItsRecordsOnceWhenTheDeathScreenIsDue) {
  StartAndWait();
  // The player is born with length 10, worth 100 points at 10 per length. Adding 57 makes 157, and
  // only whole tens count toward the tail, hence 15.
  m.player->AddPoint(57);  // score 157, length 15
  m.player->killCount = 2;
  m.Step(int(12.7f * 60.0f));
  m.gm->DieProgress(m.player);
  EXPECT_NEAR(ScoreManager::LastSurviveTime(), 12.7f, 0.05f);
  // The last time keeps its fraction, but the best is stored in whole seconds, so 12.7 becomes 12.
  EXPECT_EQ(ScoreManager::BestSurviveTime(), 12.0f);
  EXPECT_EQ(ScoreManager::LastScore(), 157);
  EXPECT_EQ(ScoreManager::BestScore(), 157);
  EXPECT_EQ(ScoreManager::LastTailLength(), 15);
  EXPECT_EQ(ScoreManager::BestTailLength(), 15);
  EXPECT_EQ(ScoreManager::LastKill(), 2);
  EXPECT_EQ(ScoreManager::BestKill(), 2);
  EXPECT_EQ(ScoreManager::TotalKillCount(), 2);
  EXPECT_EQ(m.ui->deadScreen->best, 0) << "the death screen gets the best from before this match";
  EXPECT_EQ(m.ui->CurrentScreenType(), UIScreenType::Game);
  // The timeout is in seconds and is turned into frames at 60 a second, with two to spare for
  // rounding. No rewarded ad is ready in this test, so the death screen follows without a revive
  // offer.
  m.Step(int(m.values->GameOverTimeout() * 60.0f) + 2);
  EXPECT_EQ(m.ui->CurrentScreenType(), UIScreenType::Dead);

  // A second match with as many kills keeps the best but adds to the total.
  StartAndWait();
  EXPECT_EQ(DataManager::TotalPlayCount(), 2);
  m.player->killCount = 2;
  m.gm->DieProgress(m.player);
  EXPECT_EQ(ScoreManager::BestKill(), 2);
  EXPECT_EQ(ScoreManager::TotalKillCount(), 4);
  EXPECT_EQ(ScoreManager::BestScore(), 157);
}

TEST_F(MatchFlowTest, ARevivedMatchKeepsLengthKillsAndClockAndWritesOnce) {
  // A ready rewarded ad is what makes the first death lead to the revive offer instead of the
  // death screen.
  ads.rewardedReady = true;
  StartAndWait();
  m.player->AddPoint(100);
  m.player->killCount = 1;
  m.Step(600);
  m.gm->DieProgress(m.player);
  const float atDeath = m.gm->GameLength();
  EXPECT_EQ(ScoreManager::LastScore(), 0) << "nothing is written at the death that leads to the offer";
  m.Step(int(m.values->GameOverTimeout() * 60.0f) + 2);
  EXPECT_EQ(m.ui->CurrentScreenType(), UIScreenType::Revive);

  m.gm->StartGameFromRevive();
  for (int i = 0; i < 10 && !m.player->Alive(); ++i) m.Step();
  ASSERT_TRUE(m.player->Alive());
  EXPECT_TRUE(m.gm->Revive());
  EXPECT_EQ(DataManager::TotalPlayCount(), 1) << "a revive is not a new match";
  // 100 points from birth and 100 added give 200, which is length 20; the revived snake does not
  // fall back to the starting 10.
  EXPECT_EQ(m.player->TailLength(), 20);
  EXPECT_EQ(m.player->killCount, 1);
  // The frames spent waiting for the revive screen are not part of the match time: the clock goes
  // on from the moment of death.
  EXPECT_NEAR(m.gm->GameLength(), atDeath, 0.2f);
  m.Step(300);
  m.player->killCount = 3;
  m.gm->DieProgress(m.player);
  EXPECT_NEAR(ScoreManager::LastSurviveTime(), atDeath + 5.0f, 0.2f);
  EXPECT_EQ(ScoreManager::LastKill(), 3);
  // The final count of 3 already includes the kill from before the revive. A total of 4 would mean
  // the first death had been written as well.
  EXPECT_EQ(ScoreManager::TotalKillCount(), 3);
  m.Step(int(m.values->GameOverTimeout() * 60.0f) + 2);
  EXPECT_EQ(m.ui->CurrentScreenType(), UIScreenType::Dead) << "no second revive in one match";
}

TEST_F(MatchFlowTest, EachRaisedBestIsStoredWithItsReportsInOrderBeforeTheResultEvents) {
  analytics.initialized = analytics.enabled = true;
  // Each dimension call sees what the store holds at that moment.
  std::vector<std::string> seen;
  // The recorder reads the stored bests inside the call itself, so each line shows whether a best
  // was saved before its own report and before the next one. Result events are cut at the first
  // comma, which leaves their values out of the comparison.
  analytics.onCall = [&](const std::string& call) {
    if (call.rfind("SetCustomDimension(", 0) == 0)
      seen.push_back(fmt::format("{} kill={} score={} time={}", call, ScoreManager::BestKill(), ScoreManager::BestScore(),
                                 ScoreManager::BestSurviveTime()));
    else if (call.rfind("SendEvent(GD_Player_GameResult_", 0) == 0)
      seen.push_back(call.substr(0, call.find(',')));
  };
  StartAndWait();
  m.player->AddPoint(57);  // score 157
  m.player->killCount = 2;
  m.Step(int(12.7f * 60.0f));
  m.gm->DieProgress(m.player);
  // In the first line the kills are already 2 while score and time are still 0: each best is
  // stored and reported before the next is touched, not all stored first.
  const std::vector<std::string> expected{
      "SetCustomDimension(Kills,2) kill=2 score=0 time=0",
      "SetCustomDimension(Score,157) kill=2 score=157 time=0",
      "SetCustomDimension(Time,12) kill=2 score=157 time=12",
      "SendEvent(GD_Player_GameResult_Kills",
      "SendEvent(GD_Player_GameResult_TailLength",
      "SendEvent(GD_Player_GameResult_Score",
      "SendEvent(GD_Player_GameResult_SurvivalTime",
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(MatchFlowTest, TheEndOfAMatchIsRaisedBeforeTheDeathScreenOpensEvenAtOnce) {
  ads.rewardedReady = true;
  StartAndWait();
  m.gm->DieProgress(m.player);
  m.Step(int(m.values->GameOverTimeout() * 60.0f) + 2);
  ASSERT_EQ(m.ui->CurrentScreenType(), UIScreenType::Revive);
  std::vector<UIScreenType> screenAtEnd;
  const auto id = GameManager::OnGameEnd.AddListener([&] { screenAtEnd.push_back(m.ui->CurrentScreenType()); });
  // With no delay the death screen opens within this call. The handler still sees the revive
  // screen, and the single entry shows that the end was raised once.
  m.gm->ShowDeadScreen(0.0f);  // the revive screen declined
  GameManager::OnGameEnd.RemoveListener(id);
  EXPECT_EQ(screenAtEnd, (std::vector<UIScreenType>{UIScreenType::Revive}));
  EXPECT_EQ(m.ui->CurrentScreenType(), UIScreenType::Dead);
}

TEST_F(MatchFlowTest, InterstitialResultsMoveTheAdPacingClockWhateverTheResult) {
  // The fixture sets the ad clock to 0, so two seconds must pass first; otherwise an untouched
  // clock would look the same as one moved to the current time.
  m.Step(120);
  ads.interstitialResult = Quillmoor::TransportLayer::AdResult::ERROR;
  ads.ShowInterstitialAd("int-unit");
  EXPECT_NEAR(AdUtilities::LastAdShowTime, m.scene.GetTime().GameTime(), 1e-3);
}

TEST_F(MatchFlowTest, PausingTheAppPausesTheMatchAndItsMenuButtonEndsItAsADeath) {
  StartAndWait();
  m.scene.BroadcastApplicationPause(true);
  ASSERT_TRUE(m.player->Alive());
  PauseOverlay& pause = PauseOverlay::Ref();
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_EQ(m.scene.GetTime().TimeScale(), 0.0f);
  // No step follows the click, so the death and the restored time scale are both done before the
  // handler returns.
  pause.Handle_MenuButtonClick();
  EXPECT_FALSE(m.player->Alive());
  EXPECT_EQ(m.gm->figures.playerDeaths, 1);
  EXPECT_EQ(m.scene.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(DataManager::TotalPlayCount(), 1) << "recorded like any other death";
}

TEST_F(MatchFlowTest, AISnakesRespawnAtFreeSpotsAndOnlyThoseNearThePlayerRun) {
  m.Step(30);
  for (const AICharacter* ai : m.ai) {
    EXPECT_TRUE(ai->Alive());
    EXPECT_LE(ai->TailLength(), m.values->AiInitialTailLengthMax());
  }
  EXPECT_EQ(m.gm->figures.aiSpawns, 2);
  // The player never spawned: the pass runs around its resting point.
  for (const AICharacter* ai : m.ai) {
    // Snakes within 5 units of the check radius are left out, since they may have crossed it since
    // the last check.
    const bool near = engine::Distance(ai->Position(), m.player->Position()) < m.values->CharacterCheckRadius() - 5;
    if (near) {
      EXPECT_FALSE(ai->isPause);
    }
  }
  m.ai[0]->FinalizeImmediate();
  EXPECT_FALSE(m.ai[0]->Alive());
  m.Step(10);
  EXPECT_TRUE(m.ai[0]->Alive()) << "queued at once and born again";
  m.ai[1]->Finalize();
  // The fade lasts about a second: 30 frames are inside it, and the further 40 reach past its end
  // with time for the respawn.
  m.Step(30);
  EXPECT_FALSE(m.ai[1]->Alive()) << "still fading";
  m.Step(40);
  EXPECT_TRUE(m.ai[1]->Alive()) << "queued at the end of its fade and born again";
  EXPECT_EQ(m.gm->figures.aiSpawns, 4);
}

TEST(Difficulty, RowFromBestLengthAndPhasesEndWithTheirIntervals) {
  MatchTestScene m(0, [](ValuesSettings& s) {
    // The first number of a row is compared with the best tail length, the other two are the
    // lengths of the kill and evade phases in seconds. A best of 0 picks the row of 50, and 70
    // picks the row of 100.
    s.difficultySettings = {{50, 1, 2}, {100, 0, 0}, {1000000, 0, 0}};
  });
  m.Step();
  m.gm->StartGame(-1);
  m.Step(3);
  EXPECT_EQ(m.gm->DifficultySettingIndex(), 0);
  EXPECT_TRUE(m.gm->KillActive());
  EXPECT_TRUE(m.gm->IsEvade());
  // With the three frames above this makes 64, just past the kill phase of one second. The next 61
  // bring it to 125, past the evade phase of two.
  m.Step(61);
  EXPECT_FALSE(m.gm->KillActive());
  EXPECT_TRUE(m.gm->IsEvade());
  m.Step(61);
  EXPECT_FALSE(m.gm->IsEvade());

  m.gm->DieProgress(m.player);
  ScoreManager::SetBestTailLength(70);
  m.Step(120);
  m.gm->StartGame(-1);
  m.Step(3);
  EXPECT_EQ(m.gm->DifficultySettingIndex(), 1);
  // Switched on from the previous spawn's row; the first frame turns it off.
  EXPECT_FALSE(m.gm->KillActive());
}

TEST(MatchScenes, TwoMatchesSideBySideEachKeepTheirOwnDirector) {
  MatchTestScene a;
  MatchTestScene b;
  a.Step();
  b.Step();
  EXPECT_EQ(GameManager::Instance(a.scene), a.gm);
  EXPECT_EQ(GameManager::Instance(b.scene), b.gm) << "the second director is no second copy";
  a.scene.MakeActive();  // b stepped last: calls from here go to a
  a.gm->StartGame(-1);
  // The scenes are stepped in turn, so a director that acted on the scene stepped last would soon
  // spawn a player in the wrong match.
  for (int i = 0; i < 10; ++i) {
    a.Step();
    b.Step();
  }
  EXPECT_TRUE(a.player->Alive());
  EXPECT_FALSE(b.player->Alive()) << "a start in one match leaves the other alone";
  EXPECT_EQ(b.ui->CurrentScreenType(), UIScreenType::First);
}

TEST(GameManagerOps, ThePlayCountStopsAtTheLargestInt) {
  MatchTestScene m;
  m.Step();
  // Starting one below the limit, the first match reaches the largest int and the second must
  // leave it there, as adding one more would overflow.
  DataManager::SetTotalPlayCount(2147483647 - 1);
  for (int match = 0; match < 2; ++match) {
    m.gm->StartGame(-1);
    m.Step(2);
    m.gm->DieProgress(m.player);
    m.Step(120);
  }
  EXPECT_EQ(DataManager::TotalPlayCount(), 2147483647);
}

}  // namespace
}  // namespace vorple
