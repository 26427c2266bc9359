#pragma once
// A dead snake's tail turned into food. The snake's own drop operations
// delegate here: the pellets come from the CollectiblePool, each segment of
// the tail gets about one drop point per 2 units, and a drop is spread over
// frames so that a long tail does not place thousands of pellets at once.
//
// The two walk orders: the player's snake drops from the head end back to
// the oldest point; an AI snake drops first where the player is (from the
// tail point nearest to the player toward the head, then back toward the
// oldest point), so the food the player fought for appears near it first.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace vorple::CollectibleDrop {

// Places up to `amount` pellets at `position` with `sprite` (none keeps each
// pellet's last sprite). An exhausted stock skips pellets; returns how many
// were placed.
int SpawnCollectible(engine::Vec2 position, int amount, const engine::Sprite* sprite);

// The segment from posOne to posTwo gets n = max(1, trunc(length * 0.5))
// evenly spaced drop points ending at posTwo, with pointPerLength pellets at
// each. Returns the number asked for, n * pointPerLength.
int GenerateCollectibleBetweenPositions(engine::Vec2 posOne, engine::Vec2 posTwo, int pointPerLength,
                                        const engine::Sprite* sprite);

// Index of the point nearest to `to`; the earliest on a tie, -1 when empty.
int NearestPointIndex(const std::vector<engine::Vec2>& points, engine::Vec2 to);

// The drop routines. After a segment lifts the running count above
// batchSize, the count restarts and the drop waits for the end of the frame.
// `tail` is the dying snake's own list of tail points, read as the drop
// goes; a point removed meanwhile ends the drop. Start them on the snake
// that owns `tail`, so the drop ends with the snake's object.
engine::Routine DropFromHead(const std::vector<engine::Vec2>& tail, int batchSize, int pointPerLength,
                             const engine::Sprite* sprite);
engine::Routine DropNearestFirst(const std::vector<engine::Vec2>& tail, engine::Vec2 nearTo, int batchSize,
                                 int pointPerLength, const engine::Sprite* sprite);

}  // namespace vorple::CollectibleDrop
