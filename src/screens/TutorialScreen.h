#pragma once
// The tutorial panel; its content arrives with the menu screens.
#include "screens/UIScreen.h"

namespace vorple {

class TutorialScreen : public UIScreen {
 public:
  // Where the tutorial was opened from: 1 from Play, 0 from its button.
  static inline int from = 0;
};

}  // namespace vorple
