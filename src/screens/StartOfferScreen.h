#pragma once
// The longer-start offer. Its panel comes with the offers; until then
// declining it (Escape) starts a normal match.
#include "screens/UIScreen.h"

namespace vorple {

class StartOfferScreen : public UIScreen {
 public:
  // No thanks (Escape): what a declined offer leads to.
  void Decline();
};

}  // namespace vorple
