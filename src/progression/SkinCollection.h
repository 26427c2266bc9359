#pragma once
// Which skins the player has and wears: the unlock rules over the records,
// the daily-play counter they use, the selected tile and skin, the queue of
// new unlocks the congratulations screen shows, and the page tabs of the
// skins screen. Everything lasting lives in the preferences store.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "progression/SkinObject.h"
#include "progression/SkinPage.h"

namespace engine::ui {
class ToggleGroup;
}

namespace vorple {

class SkinItem;

namespace SkinKeys {
inline constexpr const char* SelectedItemIndex = "SelectedItemIndex";
inline constexpr const char* SelectedSkinIndex = "SelectedSkinIndex";
inline constexpr const char* SkinsScreenOpenedPrefix = "SkinsScreenOpened_";
}  // namespace SkinKeys

class SkinCollection : public engine::SceneSingleton<SkinCollection> {
 public:
  // Scene references, set by the skins screen's assembly.
  engine::SceneObject* skinContainer = nullptr;
  engine::ui::ToggleGroup* pageToggleGroup = nullptr;
  std::vector<SkinPage> skinPages;  // filled before the first frame, then fixed

  std::vector<SkinItem*> skinItems;  // every tile, in scene order
  SkinItem* selectedSkinItem = nullptr;
  std::map<SkinCondition, std::string> conditionLabelTexts;
  // Skins unlocked and not yet shown by the congratulations screen.
  std::vector<int> IndexList;
  bool isNewSkinAdded = false;
  std::string newSkinAddedTag;

  SkinCollection();
  void Awake() override;

  static int SelectedItemIndex();
  static void SetSelectedItemIndex(int index);
  static int SelectedSkinIndex();
  static void SetSelectedSkinIndex(int index);
  // The skins screen has shown the new page since this version was installed.
  bool SkinsScreenOpenedAfterSkinUpdate() const;
  void SetSkinsScreenOpenedAfterSkinUpdate(bool opened);

  // The unlock pass over every locked Condition tile (WatchAd excluded).
  void CheckItems(bool forNotifier);
  // Opens every locked Condition tile of `condition` whose limit `value` reached.
  void Check4RewardedSkin(SkinCondition condition, int value);
  // Unlocks (once: queued, counted, reported) and in every case selects.
  void OpenSkinItem(SkinItem* skinItem);
  void SelectItem(int itemIndex, int skinIndex);
  // The tile with that item index, or null (logged).
  SkinItem* GetSkinItem(int index);
  void OpenSkinPage(SkinPageType pageType);
  void CloseAllSkinPages();
  // Counts a new UTC calendar day since the last counted one.
  void DailyPlayCalculation();

  // The record a condition compares with its limit, as the screen shows it.
  static int ConditionValue(SkinCondition condition);
  // The condition's text with its limit filled in ("" for None).
  std::string ConditionLabel(SkinCondition condition, int limit) const;
};

}  // namespace vorple
