#pragma once
// One contact waiting for the director: who is credited, who dies, and how
// they met. Compared by all three values.
#include "match/GameTypes.h"

namespace vorple {

class Character;

class CharacterCollision {
 public:
  CharacterCollision() = default;
  CharacterCollision(Character* killer, Character* killed, CharacterCollisionPoint colPoint)
      : _killer(killer), _killed(killed), _collisionPoint(colPoint) {}

  Character* Killer() const { return _killer; }
  Character* Killed() const { return _killed; }
  CharacterCollisionPoint CollisionPoint() const { return _collisionPoint; }
  bool operator==(const CharacterCollision&) const = default;

 private:
  Character* _killer = nullptr;
  Character* _killed = nullptr;
  CharacterCollisionPoint _collisionPoint = CharacterCollisionPoint::Head;
};

}  // namespace vorple
