#pragma once
// The revive offer. Its panel comes with the offers; until then declining
// it (Escape) opens the death screen.
#include "screens/UIScreen.h"

namespace vorple {

class ReviveScreen : public UIScreen {
 public:
  // No thanks (Escape): what a declined offer leads to.
  void Decline();
};

}  // namespace vorple
