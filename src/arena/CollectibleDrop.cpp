/*
 * Lays pellets along a tail in three layers: a routine walks the segments, each segment is divided
 * into evenly spaced points, and each point draws its pellets from the pool one by one. Pacing
 * counts the pellets asked for, not those placed, so an exhausted pool does not change how many
 * frames a drop takes. The routines keep references to the tail and the sprite pointer across
 * waits, so both must outlive the drop.
 */
#include "arena/CollectibleDrop.h"

#include <algorithm>

#include "arena/CollectiblePool.h"

namespace vorple::CollectibleDrop {

int SpawnCollectible(engine::Vec2 position, int amount, const engine::Sprite* sprite) {
  CollectiblePool* pool = CollectiblePool::Instance();
  if (pool == nullptr) return 0;
  int placed = 0;
  for (int i = 0; i < amount; ++i) {
    Collectible* c = pool->GetCollectible();
    if (c == nullptr) continue;
    c->Initialize(position, sprite);
    ++placed;
  }
  return placed;
}

int GenerateCollectibleBetweenPositions(engine::Vec2 posOne, engine::Vec2 posTwo, int pointPerLength,
                                        const engine::Sprite* sprite) {
  // A length of 7 gives 3 steps of about 2.33. A length of 1 truncates to 0 and is raised to 1,
  // which also keeps the division below from dividing by zero.
  const int n = std::max(1, static_cast<int>(engine::Distance(posOne, posTwo) * 0.5f));
  const engine::Vec2 step = (posTwo - posOne) / static_cast<float>(n);
  // Starts at 1 because posOne is the end of the neighbouring segment and would otherwise get two
  // heaps. The oldest tail point therefore gets none.
  for (int k = 1; k <= n; ++k) {
    // The last point is posTwo exactly, not posOne plus n rounded steps.
    const engine::Vec2 point = k == n ? posTwo : posOne + step * static_cast<float>(k);
    SpawnCollectible(point, pointPerLength, sprite);
  }
  return n * pointPerLength;
}

int NearestPointIndex(const std::vector<engine::Vec2>& points, engine::Vec2 to) {
  int best = -1;
  float bestDistance = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const float d = engine::SqrDistance(points[i], to);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

engine::Routine DropFromHead(const std::vector<engine::Vec2>& tail, int batchSize, int pointPerLength,
                             const engine::Sprite* sprite) {
  int total = 0;
  // The signed index lets an empty tail start at -1 and a single point at 0; both skip the loop.
  for (int i = static_cast<int>(tail.size()) - 1; i >= 1; --i) {
    // The tail may have shrunk during the wait: if it is cut to 5 points before i reaches 5, the
    // drop ends here instead of reading past the end.
    if (static_cast<size_t>(i) >= tail.size()) co_return;
    total += GenerateCollectibleBetweenPositions(tail[i - 1], tail[i], pointPerLength, sprite);
    // Segments are not split, so a frame can overshoot: with a batchSize of 100 and segments of
    // 40, the wait comes at 120.
    if (total > batchSize) {
      total = 0;
      co_await engine::EndOfFrame{};
    }
  }
}

engine::Routine DropNearestFirst(const std::vector<engine::Vec2>& tail, engine::Vec2 nearTo, int batchSize,
                                 int pointPerLength, const engine::Sprite* sprite) {
  const int c = NearestPointIndex(tail, nearTo);
  if (c < 0) co_return;
  int total = 0;
  const int last = static_cast<int>(tail.size()) - 1;
  // Toward the head end first, then from the nearest point back to the oldest.
  for (int i = c + 1; i <= last; ++i) {
    if (static_cast<size_t>(i) >= tail.size()) co_return;
    total += GenerateCollectibleBetweenPositions(tail[i - 1], tail[i], pointPerLength, sprite);
    if (total > batchSize) {
      total = 0;
      co_await engine::EndOfFrame{};
    }
  }
  // Completes the walk without repeating a segment: with 6 points and c = 3, the first loop covers
  // 3-4 and 4-5, this one 2-3, 1-2 and 0-1. The running total carries over between them.
  for (int i = c; i >= 1; --i) {
    if (static_cast<size_t>(i) >= tail.size()) co_return;
    total += GenerateCollectibleBetweenPositions(tail[i - 1], tail[i], pointPerLength, sprite);
    if (total > batchSize) {
      total = 0;
      co_await engine::EndOfFrame{};
    }
  }
}

}  // namespace vorple::CollectibleDrop
