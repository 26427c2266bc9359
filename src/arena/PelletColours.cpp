#include "arena/PelletColours.h"

#include <string>
#include <vector>

#include "match/ArtNames.h"
#include "arena/Collectible.h"
#include "arena/CollectiblePool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace vorple {

void PelletColours::Update() {
  SetEnabled(false);
  CollectiblePool* pool = CollectiblePool::Instance();
  if (!pool) return;
  std::vector<Collectible*> pellets;
  pool->Object().GetComponentsInChildren(pellets, true);
  for (Collectible* c : pellets) {
    if (!c->spriteRenderer) continue;
    // Every pellet name is as long as the others, so this allocates nothing
    // and keeps the room the pool reserved for skin texture names.
    c->spriteRenderer->sprite.texture = art::PelletName(GetRandom().Range(0, art::kPelletColors));
  }
}

}  // namespace vorple
