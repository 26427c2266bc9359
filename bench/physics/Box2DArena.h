#pragma once
// The two Box2D 2.4 references for the arena workload.
//
// World: a b2World with the same shapes (head sensors on dynamic bodies,
// one edge fixture per tail segment with the tail's radius as the edge's
// radius, pellets on dynamic bodies with damping, four static sensor boxes
// for the view edges), a contact filter that keeps only pairs with a sensor
// (so no solid contacts are solved) and drops a head against its own tail.
// Changed tail segments get new fixtures. Box2D updates its contacts before
// it integrates, so its own touching flags lag a step behind the engine's
// world, which judges pairs at the new positions, and its overlap test counts
// pairs within a rounding tolerance as touching. So after Step(dt) the pairs
// of its contact list (every pair whose fat boxes meet, kept by Box2D) take
// the same exact test as the engine's, and enters are the touching pairs that
// did not touch at the last frame (recreated fixtures end and begin contacts
// that never separated, so its begin events cannot be used directly).
// Overlap queries are QueryAABB, rays the broadphase's ray cast; both
// candidates then take the same exact tests as the engine's world (Box2D's
// own ray casts ignore an edge's radius).
//
// Tree: a standalone b2DynamicTree as the broadphase of an otherwise
// minimal world (plain arrays for bodies, the same exact tests, trigger
// pairs from a tree query per trigger).
#include <memory>

#include "ArenaWorkload.h"

namespace bench {

std::unique_ptr<ArenaBackend> MakeBox2DWorldArena(const ArenaConfig& config);
std::unique_ptr<ArenaBackend> MakeBox2DTreeArena(const ArenaConfig& config);

}  // namespace bench
