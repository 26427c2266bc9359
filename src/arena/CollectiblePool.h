#pragma once
// The stock of pellets and the spawner that keeps the arena fed.
//
// The whole stock is made on the first frame and recycled: every pellet is
// at every moment in exactly one of the idle queue, the in-area set or the
// outside list (placement decides which placed store, by the pellet's
// insideOfArea flag). When the idle queue runs dry, a hand-out reclaims up
// to returnBatchCount pellets lying farther than 50 units from the camera,
// those filed outside the arena first. Nothing here allocates after Start.
#include <string>
#include <vector>

#include "arena/Collectible.h"
#include "arena/CollectibleTemplate.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace vorple {

class CollectiblePool : public engine::SceneSingleton<CollectiblePool> {
 public:
  // Set by the scene assembly.
  CollectibleTemplate collectibleTemplate;

  void Awake() override;
  void Start() override;

  // Makes one more pellet of the stock, parked and not yet queued.
  Collectible* CreateCollectible();
  // The oldest idle pellet, else one reclaimed from far away; null when even
  // the reclaim finds none. The caller places it with Initialize.
  Collectible* GetCollectible();
  // An eaten (or reclaimed) pellet goes back to idle, parked off the arena.
  void ReturnCollectible(Collectible* c);
  // Places one idle pellet at a random point of the arena.
  void SpawnCollectible();
  // Files a just-placed pellet by its insideOfArea flag.
  void AddColletibleToField(Collectible* c);
  // Unfiles a placed pellet from the store its flag names.
  void RemoveCollectibleFromField(Collectible* c);
  // Keeps at least minCollectibleCountInArea pellets inside the arena.
  engine::Routine SpawnCollectibleRoutine();

  // --- Counts for the dump, the summary and the stock check ----------------
  int IdleCount() const { return static_cast<int>(collectibles.Count()); }
  int InAreaCount() const { return static_cast<int>(collectiblesInArea.size()); }
  int OutsideAreaCount() const { return static_cast<int>(collectiblesOutsideOfArea.size()); }
  // Every pellet made so far, in making order.
  const std::vector<Collectible*>& Stock() const { return stock_; }
  // Walks the stock and the three stores; empty when every pellet is in
  // exactly one of them (pellets handed out and not yet placed count as
  // nowhere, which only happens inside one call), else what is wrong.
  std::string CheckStock() const;
  // Pellets placed by the keep-minimum routine and by drops, and eaten.
  int PlacedTotal() const { return placedTotal_; }
  int ReturnedTotal() const { return returnedTotal_; }

  // Idle pellets, oldest first, parked at initialPos.
  engine::RingQueue<Collectible*> collectibles;
  engine::Vec2 initialPos{-1000.0f, -1000.0f};
  int spawnCount = 0;
  int minCollectibleCountInArea = 0;
  int colCount = 0;
  // Placed pellets filed inside the arena. Iteration order is the set's own
  // (removal moves the last entry into the gap); membership is O(1).
  std::vector<Collectible*> collectiblesInArea;
  // Placed pellets filed outside the arena, in placement order.
  std::vector<Collectible*> collectiblesOutsideOfArea;
  std::vector<Collectible*> returningTemp;
  int returnBatchCount = 100;
  int spwncounter = 0;

 private:
  std::vector<Collectible*> stock_;
  int placedTotal_ = 0;
  int returnedTotal_ = 0;
};

}  // namespace vorple
