#pragma once
// How many times an offer popup was shown in the current app session: 1 for
// the first showing after a new session starts.
#include "screens/Utils.h"

namespace vorple {

inline void CountPopupShowing(int& session, int& counter) {
  const int now = Utils::SessionCount();
  if (session == now) {
    ++counter;
  } else {
    session = now;
    counter = 1;
  }
}

}  // namespace vorple
