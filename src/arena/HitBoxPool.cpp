#include "arena/HitBoxPool.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "match/GameManager.h"
#include "match/GameTypes.h"
#include "match/Values.h"

namespace vorple {

void HitBoxPool::Awake() {
  // A duplicate removes its object at the frame's end but is still asked for
  // markers until then, so it sets up an (empty) queue either way.
  RegisterInstance();
  initialPos = {-5000.0f, -5000.0f};
  hitBoxes.Reserve(0);
}

void HitBoxPool::Initialize() {
  Initialize(static_cast<int>(GameManager::Ref().AICharacters().size()));
}

void HitBoxPool::Initialize(int aiCharacterCount) {
  // In 64 bits: two counts from data files must not wrap into a size.
  const int64_t wanted = int64_t{Values::Ref().AIHitBoxCount()} * std::max(aiCharacterCount, 0);
  maxHitBoxCount = static_cast<int>(std::min<int64_t>(wanted, INT32_MAX));
  hitBoxes.Reserve(static_cast<size_t>(maxHitBoxCount));
  for (int i = 0; i < maxHitBoxCount; ++i)
    if (HitBox* h = CreateHitBox()) hitBoxes.Enqueue(h);
}

HitBox* HitBoxPool::CreateHitBox() {
  tempHitBox = nullptr;
  if (count < maxHitBoxCount) {
    ++count;
    engine::SceneObject& o = GetScene().CreateObject(hitBoxTemplate.name, &Object());
    o.layer = GameLayers::HitBox.Value();
    o.transform.localPosition = initialPos;
    tempHitBox = &o.AddComponent<HitBox>();
  }
  return tempHitBox;
}

HitBox* HitBoxPool::GetHitBox() { return hitBoxes.Empty() ? nullptr : hitBoxes.Dequeue(); }

}  // namespace vorple
