#pragma once
// A small arena for comparing steering modes by play rather than by cases: a
// point snake with the four grid headings and no reversal on the spot, static
// tail-like walls it must not touch, pellets to eat, and the edge bands that
// kill a snake staying outside. It is sensed and steered the way an AI snake
// is: rays mark where walls cross its sensing circle, the food query fills
// the interest list, the decided direction is read every frame and snapped
// onto a heading, and the follow behaviour calls it back from the danger band.
// One wall moves elsewhere every ten seconds, as tails do when snakes die and
// others arrive, so a snake is never trapped for good by a world that stands
// still.
#include <cstdint>

#include "packages/steering/ContextMap.h"

namespace sim {

struct ArenaConfig {
  packages::SteeringMode mode = packages::SteeringMode::FourWay;
  float updateFrequency = 3.0f;  // evaluations per second
  int slots = 16;
  float dangerThreshold = 0.5f;
  uint64_t seed = 1;
  float minutes = 5.0f;  // game time
};

struct ArenaResult {
  int pellets = 0;
  int wallCrashes = 0;
  int edgeDeaths = 0;
  int reversals = 0;  // headings applied that undo the current one (must stay 0)
  float minutes = 0.0f;
};

ArenaResult RunArena(const ArenaConfig& config);

}  // namespace sim
