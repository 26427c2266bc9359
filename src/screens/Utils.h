#pragma once
// App-wide helpers of the screens. Only the drag threshold and the skin
// tiles of the four social pages exist so far; the session counter and the
// social-page flow come with their screens.
#include "engine/core/Singleton.h"

namespace vorple {

class SkinItem;

class Utils : public engine::SceneSingleton<Utils> {
 public:
  int dragThreshold = 40;
  // The locked tile each social page unlocks, registered by the tile.
  SkinItem* twitterSkinItem = nullptr;
  SkinItem* facebookSkinItem = nullptr;
  SkinItem* youtubeSkinItem = nullptr;
  SkinItem* instagramSkinItem = nullptr;

  void Awake() override { RegisterInstance(); }
  // The UI event system's drag threshold while a screen is shown.
  void SetDragThreshold(int pixels);
};

}  // namespace vorple
