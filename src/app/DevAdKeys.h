#pragma once
// F9 shows a test rewarded ad, F10 a test interstitial (the Development
// set in the window). With none loaded yet, the key asks for one.
#include "engine/core/Component.h"

namespace vorple::app {

class DevAdKeys : public engine::Component {
 public:
  void Update() override;
};

}  // namespace vorple::app
