#pragma once
// The skin catalogue. A skin's index in it is how every other part names it;
// the match director dresses AI snakes from it at random.
#include <vector>

#include "engine/core/Singleton.h"
#include "progression/SkinObject.h"

namespace vorple {

class SkinStoreManager : public engine::SceneSingleton<SkinStoreManager> {
 public:
  // Set by the scene assembly; a valid scene has at least one skin.
  std::vector<SkinObject> skinObjects;

  void Awake() override { RegisterInstance(); }
  static std::vector<SkinObject>& SkinStore() { return Ref().skinObjects; }
  static int SkinCount() { return Instance() ? static_cast<int>(Instance()->skinObjects.size()) : 0; }
  // Uniform in [0, SkinCount()).
  static int GetRandomSkinIndex();
};

// A catalogue of `count` plain skins named Skin0, Skin1, ..., whose sprites
// name the generated textures "Skin<i>_Head", "_HeadMask", "_Tail" and
// "_Collectible", for scenes without a configured catalogue.
std::vector<SkinObject> MakeDefaultSkinCatalogue(int count);

}  // namespace vorple
