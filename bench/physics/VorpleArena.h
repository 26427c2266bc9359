#pragma once
// The workload on our engine: a real scene with head, tail, pellet and view
// edge objects, the physics world as its physics phase, and a driver
// component whose Update runs the queries and places pellets and whose
// LateUpdate reshapes the tails, as the game's snakes do.
#include <memory>

#include "ArenaWorkload.h"

namespace bench {

std::unique_ptr<ArenaBackend> MakeVorpleArena(const ArenaConfig& config);

}  // namespace bench
