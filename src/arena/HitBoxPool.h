#pragma once
// The stock of sensing markers. Each AI snake takes its AIHitBoxCount
// markers once, when it is initialised, and keeps them for the scene's life,
// so the stock is exactly what all AI snakes take and nothing is given back.
#include "arena/HitBox.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace vorple {

class HitBoxPool : public engine::SceneSingleton<HitBoxPool> {
 public:
  // Set by the scene assembly.
  HitBoxTemplate hitBoxTemplate;

  void Awake() override;

  // Makes AIHitBoxCount markers per AI snake of the match director's roster
  // and queues them. Called once by the director on its first frame, after
  // it has collected its snakes and before it initialises them.
  void Initialize();
  // The same for a roster of aiCharacterCount AI snakes.
  void Initialize(int aiCharacterCount);
  // One more marker while the stock is short of maxHitBoxCount, else null;
  // either way the result is also kept in tempHitBox.
  HitBox* CreateHitBox();
  // The next marker not yet handed out, or null.
  HitBox* GetHitBox();

  engine::RingQueue<HitBox*> hitBoxes;
  HitBox* tempHitBox = nullptr;
  engine::Vec2 initialPos{-5000.0f, -5000.0f};
  int maxHitBoxCount = 0;
  int count = 0;
};

}  // namespace vorple
