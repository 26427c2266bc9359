#pragma once
// Sits on every tail collider's object and tells which snake the touched tail
// belongs to.
#include "engine/core/Component.h"

namespace vorple {

class Character;

class TailCollider : public engine::Component {
 public:
  Character* owner = nullptr;  // set by the scene assembly
  Character* Owner() const { return owner; }
};

}  // namespace vorple
