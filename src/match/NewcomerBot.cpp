#include "match/NewcomerBot.h"

#include "engine/core/Time.h"
#include "match/PlayerCharacter.h"

namespace vorple {

void NewcomerBot::Start() {
  // Its own stream, seeded by one draw from the match's: the same seed gives
  // the same newcomer, and its later draws leave the match's chance alone.
  random_.Seed(GetRandom().NextU32());
}

bool NewcomerBot::Blocked(UnitDirection d) { return player && look_.Blocked(*player, d, reach); }

void NewcomerBot::Update() {
  if (!player) return;
  if (!player->Alive()) {
    wasAlive_ = false;
    return;
  }
  if (!wasAlive_) {
    wasAlive_ = true;
    sinceBirth_ = 0.0f;
    firstHeadingAfter_ = -1.0f;
    wait_ = random_.Range(minWait, maxWait);
  }
  sinceBirth_ += GetTime().DeltaTime();
  const UnitDirection now = player->LastAddedDirection();
  if (now == UnitDirection::None) {
    if (sinceBirth_ < wait_) return;
    player->ChooseDirection(static_cast<UnitDirection>(random_.Range(0, 4)));
    firstHeadingAfter_ = sinceBirth_;
    return;
  }
  if (!Blocked(now)) return;
  // A quarter turn, to the side that is free (a coin decides when both are).
  const bool leftFirst = random_.Range(0, 2) == 0;
  const UnitDirection a = leftFirst ? TurnLeft(now) : TurnRight(now);
  const UnitDirection b = leftFirst ? TurnRight(now) : TurnLeft(now);
  player->ChooseDirection(!Blocked(a) ? a : b);
}

}  // namespace vorple
