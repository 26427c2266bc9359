#pragma once
// The player's skins as far as a match needs them: the selected skin and the
// queue of newly unlocked skins. The unlock rules and the daily-play step
// come with the skins screen; until then both passes leave everything as it
// is, so the queue stays empty and the selection is whatever the store holds.
#include <vector>

#include "engine/core/Singleton.h"

namespace vorple {

namespace SkinKeys {
inline constexpr const char* SelectedItemIndex = "SelectedItemIndex";
inline constexpr const char* SelectedSkinIndex = "SelectedSkinIndex";
}  // namespace SkinKeys

class SkinItem;

class SkinCollection : public engine::SceneSingleton<SkinCollection> {
 public:
  // Skins unlocked and not yet shown by the congratulations screen.
  std::vector<int> IndexList;

  void Awake() override { RegisterInstance(); }

  static int SelectedItemIndex();
  static void SetSelectedItemIndex(int index);
  static int SelectedSkinIndex();
  static void SetSelectedSkinIndex(int index);

  // Unlocks the tile's skin (queued for the congratulations screen) and
  // selects it.
  void OpenSkinItem(SkinItem* skinItem);

  void DailyPlayCalculation() {}
  void CheckItems(bool /*forNotifier*/) {}
};

}  // namespace vorple
