#pragma once
// App-wide helpers of the screens. Only the drag threshold exists so far; the
// session counter and social pages come with their screens.
#include "engine/core/Singleton.h"

namespace vorple {

class Utils : public engine::SceneSingleton<Utils> {
 public:
  int dragThreshold = 40;
  void Awake() override { RegisterInstance(); }
  void SetDragThreshold(int pixels) { dragThreshold = pixels; }
};

}  // namespace vorple
