#pragma once
// A sensing marker: an AI snake moves it onto the point where one of its
// sensing rays crosses an enemy tail, and its steering treats the marker as
// danger. Parked far away while it marks nothing.
#include "engine/core/Component.h"

namespace vorple {

class HitBox : public engine::Component {
 public:
  // Index of the AI snake that owns the marker (1 and up; 0 is the player).
  int OwnerIndex = 0;
};

// What every marker is made from; the scene assembly fills it.
struct HitBoxTemplate {
  const char* name = "HitBox";
};

}  // namespace vorple
