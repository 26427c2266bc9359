/*
 * Gives pellets that still have the first colour's picture a randomly drawn one, once, on the
 * first update.
 */
#include "app/PelletColours.h"

#include <string>
#include <vector>

#include "app/Art.h"
#include "arena/Collectible.h"
#include "arena/CollectiblePool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace vorple::app {

void PelletColours::Update() {
  // Switched off before the pool check, so a missing pool is not looked for again.
  SetEnabled(false);
  CollectiblePool* pool = CollectiblePool::Instance();
  if (!pool) return;
  std::vector<Collectible*> pellets;
  pool->Object().GetComponentsInChildren(pellets, true);
  const std::string plain = art::PelletName(0);
  for (Collectible* c : pellets) {
    // Pellets already wearing another picture keep it.
    if (!c->spriteRenderer || c->spriteRenderer->sprite.texture != plain) continue;
    // assign keeps the room the pool reserved for skin texture names
    c->spriteRenderer->sprite.texture.assign(art::PelletName(GetRandom().Range(0, art::kPelletColors)));
  }
}

}  // namespace vorple::app
