#pragma once
// Dresses the pool's first stock of pellets in the generated pellet colours,
// once, on the first frame (after the pool made its stock). Pellets keep the
// look they have when the pool places them again, and a dead snake's drops
// wear its skin's colour, so the arena stays varied without further work.
#include "engine/core/Component.h"

namespace vorple {

class PelletColours : public engine::Component {
 public:
  void Update() override;
};

}  // namespace vorple
