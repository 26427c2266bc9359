#pragma once
// The objects and components one snake is made of, in one place for the
// match and for whoever builds a match by hand (the game's tests):
//   root (inactive until the snake is born)
//     Head: body, trigger circle, the Character, then HeadSprite, Name,
//           Score and Crown (hidden) below it
//     Tail: line renderer, edge collider, TailCollider
#include <functional>

#include "engine/core/SceneObject.h"

namespace vorple {

class Character;
class PlayerCharacter;

// Builds the snake below root (deactivating root) and returns its Character,
// which addCharacter puts on the head after the body and the trigger, so the
// Character's steps come after theirs. An AI snake's steering is the caller's
// to add afterwards, so that it runs after the snake senses.
Character& AssembleSnake(engine::SceneObject& root,
                         const std::function<Character&(engine::SceneObject& head)>& addCharacter);

// The player's extras: the tail and head hover outlines, and the head's
// breathing while it stands before its first heading.
void AddPlayerHover(PlayerCharacter& player);

}  // namespace vorple
