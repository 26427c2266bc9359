#include "arena/Collectible.h"

#include "arena/CollectiblePool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/GameManager.h"
#include "match/Values.h"

namespace vorple {

void Collectible::Awake() {
  if (const Values* v = Values::Instance()) point = v->InitialCollectibleScore();
  // Pellets differ a little in size so a heap of them does not look stamped.
  const float s = GetRandom().Range(0.75f, 1.1f);
  Object().transform.localScale = {s, s};
}

void Collectible::Initialize(engine::Vec2 position, const engine::Sprite* sprite) {
  Object().SetPosition(position);
  if (collider) collider->SetEnabled(true);
  rigid->linearDrag = 1.0f;
  // Assign only on change: most drops reuse the sprite the pellet already has.
  if (sprite && !(spriteRenderer->sprite == *sprite)) spriteRenderer->sprite = *sprite;
  rigid->AddForce(GetRandom().InsideUnitCircle() * 250.0f);
  insideOfArea = GameManager::Ref().IsInsideOfMap(position);
  CollectiblePool::Ref().AddColletibleToField(this);
}

void Collectible::GotoPosition(engine::Vec2 position, float magnitude) {
  rigid->linearDrag = 3.0f;
  const engine::Vec2 toEater = position - Object().transform.localPosition;
  rigid->velocity = toEater.Normalized() * (magnitude * 2.0f);
}

}  // namespace vorple
