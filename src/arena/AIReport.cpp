/*
 * Runs a scripted player against the AI snakes, tallies what happens frame by frame and turns the
 * tallies into a text report. AfterFrame drives the gathering: it watches the player's life and
 * death first, restarts the match when the player has been dead long enough, applies the still or
 * patrol rule, then compares each snake with its state from the previous frame. WatchPlayer keeps
 * the timings that JudgeDeath needs at the moment of death. Summary reads the totals, and also
 * runs live decisions to time them.
 */
#include "arena/AIReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "arena/AICharacter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "packages/steering/SteeringContext.h"

namespace vorple {

// Keeps name and length across the rebirth. When the player is not alive it returns with parked_
// still false, so AfterFrame tries again next frame.
void AIReport::ParkPlayer() {
  GameManager* gm = GameManager::Instance();
  Character* player = gm ? gm->Player() : nullptr;
  if (!player || !player->Alive()) return;
  // Born again at the centre, standing still: the spawn put it at a random
  // free spot, and its one-point tail goes with the old body.
  const std::string name = player->Object().Name();
  const int length = player->TailLength();
  player->DisableTail();
  if (engine::SceneObject* root = player->Object().Parent()) root->SetActive(true);
  player->Born(name, 0, {0.0f, 0.0f}, UnitDirection::None, length, 0);
  parked_ = true;
}

void AIReport::SteerPlayer() {
  GameManager* gm = GameManager::Instance();
  auto* player = gm ? dynamic_cast<PlayerCharacter*>(gm->Player()) : nullptr;
  if (!player || !player->Alive()) return;
  // Counter-clockwise round the square: along its bottom side to the right,
  // up the right side, and so on; from inside it, out to the nearest side.
  const engine::Vec2 p = player->Position();
  const float h = kPatrolHalfSide;
  const UnitDirection now = player->LastAddedDirection();
  UnitDirection d = now;
  // A corner belongs to the side that follows it. With a half side of 10, (0, -10) goes Right,
  // (10, -10) Up, (10, 10) Left and (-10, 10) Down; inside the square the heading is kept.
  if (p.y <= -h && p.x < h) d = UnitDirection::Right;
  else if (p.x >= h && p.y < h) d = UnitDirection::Up;
  else if (p.y >= h && p.x > -h) d = UnitDirection::Left;
  else if (p.x <= -h && p.y > -h) d = UnitDirection::Down;
  else if (d == UnitDirection::None) d = UnitDirection::Down;
  // It watches the road like a player: a tail across the way is stepped
  // round (inward first, the way the patrol turns) and the round picked up
  // again once the way is clear.
  if (look_.Blocked(*player, d, kPatrolLookAhead)) {
    const UnitDirection in = TurnLeft(d), out = TurnRight(d);
    // Turning back never counts as free, and when neither side is free d stays as it was.
    const auto free = [&](UnitDirection s) {
      return s != Reverse(now) && !look_.Blocked(*player, s, kPatrolLookAhead);
    };
    // A sidestep already under way is kept while it stays open, so the player does not switch
    // between the two sides from frame to frame.
    if ((now == in || now == out) && free(now)) d = now;
    else if (free(in)) d = in;
    else if (free(out)) d = out;
  }
  player->ChooseDirection(d);
}

void AIReport::WatchPlayer(double now) {
  GameManager* gm = GameManager::Instance();
  const Character* player = gm ? gm->Player() : nullptr;
  if (!player) return;
  if (!player->Alive()) {
    if (playerAlive_) {
      // Judged on the first dead frame only, while the timings still describe the last living one.
      const DeathKind kind = JudgeDeath();
      ++deathKinds_[static_cast<size_t>(kind)];
      if (const Character* killer = gm->figures.lastPlayerKiller; killer && kind != DeathKind::Zone) {
        killerLengths_.push_back(static_cast<float>(killer->TailLength()));
        if (kind != DeathKind::HeadOn)
          killerDistances_.push_back(engine::Distance(gm->figures.lastPlayerKillerHead, player->Position()));
      }
    }
    playerAlive_ = false;
    return;
  }
  if (!playerAlive_) {
    playerAlive_ = true;
    playerTurnedAt_ = -1.0;
    blockedAheadSince_ = -1.0;
    playerHeading_ = player->MoveDirection();
    // The counters are cumulative; this copy is the baseline that lets JudgeDeath see which cause
    // rose since this life began.
    deathsSeen_ = gm->figures.playerDeathsBy;
  }
  const engine::Vec2 heading = player->MoveDirection();
  if (heading != playerHeading_) {
    playerTurnedAt_ = now;
    // A tail seen on the old heading says nothing about the new one, so the clock starts over.
    blockedAheadSince_ = -1.0;
  }
  playerHeading_ = heading;
  const bool blocked = look_.TailAhead(*player, player->GetUnitDirection(), kSeeAhead);
  // Marks the start of an unbroken blocked stretch; a single clear frame resets it to -1, meaning
  // none.
  if (!blocked) blockedAheadSince_ = -1.0;
  else if (blockedAheadSince_ < 0.0) blockedAheadSince_ = now;
  lastSeenAliveAt_ = now;
}

AIReport::DeathKind AIReport::JudgeDeath() const {
  const GameManager* gm = GameManager::Instance();
  const auto grew = [&](DeathCause c) {
    const size_t i = static_cast<size_t>(c);
    return gm->figures.playerDeathsBy[i] > deathsSeen_[i];
  };
  if (grew(DeathCause::Smash)) return DeathKind::HeadOn;
  if (grew(DeathCause::Zone)) return DeathKind::Zone;
  if (!grew(DeathCause::Crash)) return DeathKind::Other;
  // Half a second is what a player needs to see a tail ahead and turn.
  constexpr double kReaction = 0.5;
  // Last alive at 10.6 s: blocked since 10.0 gives RanIntoSeen; blocked since 10.3 after a turn at
  // 10.2 gives TurnedInto; the same with the turn at 9.0 gives CutOff.
  if (blockedAheadSince_ >= 0.0 && lastSeenAliveAt_ - blockedAheadSince_ >= kReaction) return DeathKind::RanIntoSeen;
  if (playerTurnedAt_ >= 0.0 && lastSeenAliveAt_ - playerTurnedAt_ < kReaction) return DeathKind::TurnedInto;
  return DeathKind::CutOff;
}

void AIReport::AfterFrame() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const double now = scene_.GetTime().GameTime();
  // Must come before the restart below, or a new life could begin before the old death is judged.
  WatchPlayer(now);
  if (const Character* player = gm->Player(); player && player->Alive()) {
    // Copied while alive and banked once at death, so the kills of a finished life survive the
    // restart.
    playerLifeKills_ = player->killCount;
  } else if (playerLifeKills_ > 0) {
    playerKills_ += playerLifeKills_;
    playerLifeKills_ = 0;
  }
  if (const Character* player = gm->Player(); player && !player->Alive() && !gm->PlayerSpawning()) {
    // Past the death fade and the screens a real player would click through.
    if (playerDeadSince_ < 0.0) playerDeadSince_ = now;
    if (now - playerDeadSince_ > 3.0) {
      gm->StartGame(-1);
      ++restarts_;
      parked_ = false;
      playerDeadSince_ = -1.0;
    }
  } else {
    playerDeadSince_ = -1.0;
  }
  if (rule_ == PlayerRule::Still && !parked_) ParkPlayer();
  if (rule_ == PlayerRule::Patrol) SteerPlayer();
  const auto& snakes = gm->AICharacters();
  // Watches are matched to snakes by index, so this relies on AICharacters keeping its order.
  if (watch_.size() < snakes.size()) watch_.resize(snakes.size());
  const double dt = scene_.GetTime().DeltaTime();
  for (size_t i = 0; i < snakes.size(); ++i) {
    const AICharacter* s = snakes[i];
    Watch& w = watch_[i];
    const engine::Vec2 heading = s->MoveDirection();
    if (s->Alive() && !w.alive) {
      w.bornAt = now;
    } else if (!s->Alive() && w.alive) {
      lives_.push_back(static_cast<float>(now - w.bornAt));
      // w.paused and w.outside still hold the previous frame, that is, the snake's state just
      // before it died.
      if (w.outside) ++(w.paused ? outsideDeathsPaused_ : outsideDeathsDeciding_);
    } else if (s->Alive() && w.heading != engine::Vec2{} && heading == -w.heading) {
      // Birth and death frames take the branches above, so a new life facing the other way is not
      // counted as a reversal.
      ++reversals_;
    }
    w.alive = s->Alive();
    w.heading = heading;
    w.paused = s->isPause;
    w.outside = s->AreaStatus() == Character::UnitAreaStatus::Danger;
    if (s->Alive()) {
      aliveSeconds_ += dt;
      // The per-minute figures in Summary divide by active time; a paused snake adds to the alive
      // time only.
      if (!s->isPause) activeSeconds_ += dt;
    }
  }
}

std::string AIReport::Summary() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return "ai_report: no match\n";
  const MatchFigures& f = gm->figures;
  const double minutes = activeSeconds_ / 60.0;
  const double perMinute = minutes > 0.0 ? 1.0 / minutes : 0.0;
  int64_t deaths = 0;
  for (int64_t d : f.aiDeaths) deaths += d;
  const auto cause = [&](DeathCause c) { return f.aiDeaths[static_cast<size_t>(c)]; };

  std::vector<float> lives = lives_;
  std::sort(lives.begin(), lives.end());
  // An even count averages the middle pair: 10, 20, 30, 40 gives 25.
  const float median = lives.empty() ? 0.0f
                       : lives.size() % 2 ? lives[lives.size() / 2]
                                          : 0.5f * (lives[lives.size() / 2 - 1] + lives[lives.size() / 2]);

  // Decision cost on the final state of the arena: each living snake's
  // context evaluates on what it perceives now, timed over many repeats.
  int64_t evaluations = 0;
  std::vector<double> costs;
  for (AICharacter* s : gm->AICharacters()) {
    if (!s->Context) continue;
    // Read before the timing loop so its repeats stay out of the count; dead snakes are counted
    // here but not timed.
    evaluations += s->Context->EvaluationCount();
    if (!s->Alive()) continue;
    constexpr int kRepeats = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kRepeats; ++k) s->Context->Evaluate();
    const auto t1 = std::chrono::steady_clock::now();
    costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kRepeats);
  }
  std::sort(costs.begin(), costs.end());

  std::string out;
  out += fmt::format("player_rule={} player_restarts={}\n", rule_ == PlayerRule::Still ? "still" : "patrol",
                     restarts_);
  out += fmt::format("ai_minutes_active={:.2f} ai_minutes_alive={:.2f}\n", minutes, aliveSeconds_ / 60.0);
  out += fmt::format("ai_pellets_eaten={} ai_pellets_per_minute={:.1f}\n", f.aiPelletsEaten,
                     static_cast<double>(f.aiPelletsEaten) * perMinute);
  // deaths sums every cause, so what the four named ones leave over is reported as other.
  out += fmt::format(
      "ai_deaths={} per_minute={:.3f} tail_crash={} smash={} outside_warning_edge={} culled={} other={}\n", deaths,
      static_cast<double>(deaths) * perMinute, cause(DeathCause::Crash), cause(DeathCause::Smash),
      cause(DeathCause::Zone), cause(DeathCause::Cull), deaths - cause(DeathCause::Crash) - cause(DeathCause::Smash) -
                                                          cause(DeathCause::Zone) - cause(DeathCause::Cull));
  out += fmt::format("ai_outside_warning_edge_share={:.1f}%\n",
                     deaths > 0 ? 100.0 * static_cast<double>(cause(DeathCause::Zone)) / static_cast<double>(deaths)
                                : 0.0);
  const auto kind = [&](DeathKind k) { return deathKinds_[static_cast<size_t>(k)]; };
  // Takes its list by copy, leaving the members unsorted, and for an even count picks the upper of
  // the middle pair.
  const auto middle = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0f : v[v.size() / 2];
  };
  out += fmt::format(
      "player_deaths_judged cut_off={} turned_into={} ran_into_seen={} head_on={} zone={} other={} "
      "killer_head_distance_median={:.1f} killer_length_median={:.0f}\n",
      kind(DeathKind::CutOff), kind(DeathKind::TurnedInto), kind(DeathKind::RanIntoSeen), kind(DeathKind::HeadOn),
      kind(DeathKind::Zone), kind(DeathKind::Other), middle(killerDistances_), middle(killerLengths_));
  // Adds the kills of a life still running, which are not banked yet.
  out += fmt::format("ai_deaths_by_the_player={}\n", playerKills_ + playerLifeKills_);
  out += fmt::format("ai_deaths_beyond_warning_edge_any_cause deciding={} paused={}\n", outsideDeathsDeciding_,
                     outsideDeathsPaused_);
  out += fmt::format("ai_lives_finished={} ai_median_life_s={:.1f}\n", lives.size(), median);
  out += fmt::format("ai_reversals={}\n", reversals_);
  out += fmt::format("ai_evaluations={} per_minute={:.1f} decision_us_median={:.2f} decision_us_max={:.2f}\n",
                     evaluations, static_cast<double>(evaluations) * perMinute,
                     costs.empty() ? 0.0 : costs[costs.size() / 2], costs.empty() ? 0.0 : costs.back());
  return out;
}

}  // namespace vorple
