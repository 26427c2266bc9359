#pragma once
// The death screen. It only keeps the figures it was given until its panel
// arrives with the results screens.
#include "screens/UIScreen.h"

namespace vorple {

class DeadScreen : public UIScreen {
 public:
  int score = 0, survivalTime = 0, kill = 0, length = 0, best = 0;
  void SetValues(int score_, int survivalTime_, int kill_, int length_, int best_) {
    score = score_;
    survivalTime = survivalTime_;
    kill = kill_;
    length = length_;
    best = best_;
  }
};

}  // namespace vorple
