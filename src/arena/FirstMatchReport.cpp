/*
 * Watches the player frame by frame and turns changes of Alive() into Life records, with a pellet
 * count taken every few frames while it lives. Summary() reduces both to lines of key=value text.
 * Births and deaths are found by comparing with the previous call, so a death and rebirth between
 * two calls would go unseen.
 */
#include "arena/FirstMatchReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "arena/CollectiblePool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"

namespace vorple {

namespace {

// Nearest-rank pick from a sorted copy, without interpolation: for 4 values and q 0.5 the index is
// 0.5 * 3 + 0.5 = 2, the upper middle one. An empty input gives zero.
template <class T>
T Quantile(std::vector<T> v, double q) {
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

int PelletsInView(engine::Vec2 centre, float halfWidth, float halfHeight) {
  const CollectiblePool* pool = CollectiblePool::Instance();
  if (!pool) return 0;
  int n = 0;
  auto count = [&](const std::vector<Collectible*>& placed) {
    for (const Collectible* c : placed) {
      const engine::Vec2 p = c->Object().Position();
      n += std::fabs(p.x - centre.x) <= halfWidth && std::fabs(p.y - centre.y) <= halfHeight;
    }
  };
  count(pool->collectiblesInArea);
  count(pool->collectiblesOutsideOfArea);
  return n;
}

}  // namespace

void FirstMatchReport::AfterFrame() {
  ++frame_;
  const GameManager* gm = GameManager::Instance();
  const Character* player = gm ? gm->Player() : nullptr;
  if (!player) return;
  const double now = scene_.GetTime().GameTime();
  if (player->Alive() && !alive_) lives_.push_back({now, -1.0, -1.0});
  if (!player->Alive() && alive_ && !lives_.empty()) lives_.back().died = now;
  alive_ = player->Alive();
  if (!alive_) return;
  // A life is always open here: alive_ starts false, so the first living frame has pushed one.
  Life& life = lives_.back();
  if (life.heading < 0.0 && player->LastAddedDirection() != UnitDirection::None) life.heading = now;
  if (frame_ % kViewEveryFrames == 0) {
    const float halfHeight = PlayerCharacter::CameraSizeFor(0);
    const float halfWidth = halfHeight * 16.0f / 9.0f;
    // Capped before the cast, since a larger count would wrap in 16 bits.
    viewCounts_.push_back(static_cast<uint16_t>(std::min(PelletsInView(player->Position(), halfWidth, halfHeight), 65535)));
  }
}

std::string FirstMatchReport::Summary() const {
  const double end = scene_.GetTime().GameTime();
  std::vector<double> fromBirth, fromHeading;
  int quick = 0, finished = 0;
  for (const Life& l : lives_) {
    // A life still running is measured up to now, so it counts in the median life but not among
    // the finished ones.
    const double died = l.died >= 0.0 ? l.died : end;
    fromBirth.push_back(died - l.born);
    if (l.died < 0.0) continue;
    ++finished;
    if (l.heading >= 0.0) {
      fromHeading.push_back(l.died - l.heading);
      // Adds 1 when the comparison holds: a heading at 12 s and a death at 16.5 s make 4.5 s, a
      // quick death.
      quick += l.died - l.heading <= kQuickDeath;
    }
  }
  std::string out;
  if (!lives_.empty()) {
    const Life& first = lives_.front();
    // In these fields -1 means that the event has not happened.
    out += fmt::format("first_match_s={:.2f} first_match_ended={} first_heading_s={:.2f}", fromBirth.front(),
                       first.died >= 0.0 ? 1 : 0, first.heading >= 0.0 ? first.heading - first.born : -1.0);
    out += fmt::format(" first_death_after_heading_s={:.2f}\n",
                       first.died >= 0.0 && first.heading >= 0.0 ? first.died - first.heading : -1.0);
  }
  out += fmt::format("player_lives={} lives_finished={} median_life_s={:.1f} deaths_within_5s_of_heading={}\n",
                     lives_.size(), finished, Quantile(fromBirth, 0.5), quick);
  out += fmt::format("view_pellets_median={} view_pellets_p10={} view_samples={}\n", Quantile(viewCounts_, 0.5),
                     Quantile(viewCounts_, 0.1), viewCounts_.size());
  return out;
}

}  // namespace vorple
