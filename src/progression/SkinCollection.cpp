/*
 * Unlocks, selects and restores skins by comparing play records with the limits of the tiles and
 * writing the outcome to the preferences store. Awake fills the tile list that the unlock and
 * selection methods search. CheckItems and Check4RewardedSkin look for locked tiles whose limit is
 * reached and hand them to OpenSkinItem, which records the unlock and goes on to SelectItem. A
 * selection is a stored pair, tile index and skin index, because one tile can hold several
 * colours. DailyPlayCalculation keeps the day count that two of the conditions read.
 */
#include "progression/SkinCollection.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/InlineText.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/UtcDateText.h"
#include "engine/services/Application.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "progression/DataManager.h"
#include "progression/ScoreManager.h"
#include "progression/SkinStoreManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/SkinItem.h"
#include "screens/UIScreenController.h"

#include "engine/core/BuildInfo.h"

namespace vorple {
namespace {

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }

// The tile shows that skin: its own, or one colour of its set.
bool TileShows(SkinItem& item, int skinIndex) {
  // Both ends belong to the set: one of skins 4 to 7 shows 7 but not 8.
  if (item.IsMultiple()) {
    auto& set = static_cast<MultipleSkinItem&>(item);
    return skinIndex >= set.startSkinIndex && skinIndex <= set.endSkinIndex;
  }
  return item.skinIndex == skinIndex;
}

}  // namespace

// {0} is where ConditionLabel puts the limit. ComeBackTomorrow has no placeholder, so the limit
// passed for it is ignored.
SkinCollection::SkinCollection()
    : conditionLabelTexts{
          {SkinCondition::Kill, "Make {0} Kills!"},
          {SkinCondition::Score, "Make {0} Length!"},
          {SkinCondition::Survive, "Survive for {0} seconds!"},
          {SkinCondition::TotalKill, "Get a total of {0} Kills!"},
          {SkinCondition::ComeBackTomorrow, "Come back tomorrow!"},
          {SkinCondition::DailyPlay, "Play {0} consecutive days!"},
          {SkinCondition::WatchAd, "Watch {0} ads\nwithin 24 hours!"},
          {SkinCondition::PlayCount, "Play {0} games!"},
          {SkinCondition::ReviveCount, "Use {0} extra lifes!"},
          {SkinCondition::StartLongerCount, "Start {0} times longer!"},
      } {}

// With nothing stored both indexes read 0, the same pair Awake falls back to.
int SkinCollection::SelectedItemIndex() { return Store().GetInt(SkinKeys::SelectedItemIndex, 0); }
void SkinCollection::SetSelectedItemIndex(int index) { Store().SetInt(SkinKeys::SelectedItemIndex, index); }
int SkinCollection::SelectedSkinIndex() { return Store().GetInt(SkinKeys::SelectedSkinIndex, 0); }
void SkinCollection::SetSelectedSkinIndex(int index) { Store().SetInt(SkinKeys::SelectedSkinIndex, index); }

// The key is built in Awake, so neither of these two may be called before it.
bool SkinCollection::SkinsScreenOpenedAfterSkinUpdate() const { return Store().GetInt(newSkinAddedTag, 0) > 0; }
void SkinCollection::SetSkinsScreenOpenedAfterSkinUpdate(bool opened) {
  Store().SetInt(newSkinAddedTag, opened ? 1 : 0);
}

void SkinCollection::Awake() {
  if (!RegisterInstance()) return;
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  // The version is part of the key, so the flag reads as unset again after an update: version 1.4
  // uses "SkinsScreenOpened_1.4".
  newSkinAddedTag = fmt::format("{0}{1}", SkinKeys::SkinsScreenOpenedPrefix,
                                app ? app->Version() : std::string_view(engine::build::kVersion));
  IndexList.clear();
  // Pages come first: Initialize also sets up the tiles and gives them their page type, which the
  // selection steps need.
  for (SkinPage& page : skinPages) {
    page.Initialize();
    if (page.toggle && pageToggleGroup) page.toggle->SetGroup(pageToggleGroup);
  }

  skinItems.clear();
  if (skinContainer) skinContainer->GetComponentsInChildren(skinItems, true);
  // Each tile's skin is listed at most once (on its unlock): room for all of
  // them, so an unlock mid-run does not grow the list.
  IndexList.reserve(skinItems.size());

  // A stored selection must name a skin the player has, on the tile it
  // names; anything else (a cleared key, an edited store, a catalogue that
  // lost the tile) wears the first skin.
  const int itemIndex = SelectedItemIndex(), skinIndex = SelectedSkinIndex();
  const int count = SkinStoreManager::SkinCount();
  // The range test also covers a missing store: SkinCount is then 0, nothing is in range and
  // SkinStore is not reached.
  bool valid = skinIndex >= 0 && skinIndex < count;
  if (valid && !SkinStoreManager::SkinStore()[static_cast<size_t>(skinIndex)].Opened()) valid = false;
  if (valid) {
    SkinItem* tile = nullptr;
    for (SkinItem* item : skinItems)
      if (item->itemIndex == itemIndex) tile = item;
    // Without any tiles there is nothing to compare with, so an unlocked stored skin is kept.
    if (!skinItems.empty() && !(tile && TileShows(*tile, skinIndex))) {
      engine::Log::Warning("SkinCollection: the stored selection (item {}, skin {}) matches no tile; wearing skin 0",
                           itemIndex, skinIndex);
      valid = false;
    }
  } else if (skinIndex != 0 || itemIndex != 0) {
    engine::Log::Warning("SkinCollection: the stored skin {} is not unlocked or not in the catalogue; wearing skin 0",
                         skinIndex);
  }
  if (!valid) {
    // The local itemIndex still holds the rejected value, so the tile it names loses its mark
    // before tile 0 gets one.
    for (SkinItem* item : skinItems)
      if (item->itemIndex == itemIndex) item->DeselectItem();
    SetSelectedSkinIndex(0);
    SetSelectedItemIndex(0);
    for (SkinItem* item : skinItems)
      if (item->itemIndex == 0) {
        if (item->IsMultiple()) static_cast<MultipleSkinItem*>(item)->SetItemIndex(0);
        item->SelectItem();
      }
  }

  isNewSkinAdded = false;
  // One new page that was never opened is enough. The flag is worked out once, here, and does not
  // follow later openings.
  for (SkinPage& page : skinPages)
    if (page.isNew && !page.Opened()) {
      isNewSkinAdded = true;
      break;
    }
  // An empty list is handled here because GetSkinItem would log a failed lookup.
  selectedSkinItem = skinItems.empty() ? nullptr : GetSkinItem(SelectedItemIndex());
}

int SkinCollection::ConditionValue(SkinCondition condition) {
  switch (condition) {
    case SkinCondition::Kill: return ScoreManager::BestKill();
    case SkinCondition::Score: return ScoreManager::BestTailLength();
    // The cast drops the fraction, as in CheckItems: 59.9 counts as 59 and does not reach a limit
    // of 60.
    case SkinCondition::Survive: return static_cast<int>(ScoreManager::BestSurviveTime());
    case SkinCondition::TotalKill: return ScoreManager::TotalKillCount();
    case SkinCondition::ComeBackTomorrow:
    case SkinCondition::DailyPlay: return DataManager::ConsecutiveDailyPlay();
    case SkinCondition::PlayCount: return DataManager::TotalPlayCount();
    case SkinCondition::ReviveCount: return DataManager::TotalReviveCount();
    case SkinCondition::StartLongerCount: return DataManager::TotalStartLongerCount();
    case SkinCondition::None:
    // No record is read for these two, so the screen gets 0.
    case SkinCondition::WatchAd: break;
  }
  return 0;
}

std::string SkinCollection::ConditionLabel(SkinCondition condition, int limit) const {
  const auto it = conditionLabelTexts.find(condition);
  if (it == conditionLabelTexts.end()) return {};
  // The text is picked at run time, so it goes through vformat with an argument store. Kill with a
  // limit of 10 gives "Make 10 Kills!".
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  args.push_back(limit);
  return fmt::vformat(it->second, args);
}

// Each unlock also selects its tile, so when several pass at once the last in scene order is worn.
// A best of 25 kills opens limits 10 and 20, and queues both.
void SkinCollection::CheckItems(bool /*forNotifier*/) {
  // The records are read once; the day count is read as each tile is tested.
  const int bestTail = ScoreManager::BestTailLength();
  const int bestKill = ScoreManager::BestKill();
  const int bestSurvive = static_cast<int>(ScoreManager::BestSurviveTime());
  const int totalKill = ScoreManager::TotalKillCount();
  const int plays = DataManager::TotalPlayCount();
  const int revives = DataManager::TotalReviveCount();
  const int longer = DataManager::TotalStartLongerCount();
  for (SkinItem* item : skinItems) {
    SkinObject& skin = item->GetSkinObject();
    // Unlocked tiles must be skipped: OpenSkinItem selects even those, so each pass would change
    // what the player wears.
    if (skin.skinType != SkinType::Condition || skin.Opened()) continue;
    int value = 0;
    switch (skin.skinCondition) {
      case SkinCondition::Kill: value = bestKill; break;
      case SkinCondition::Score: value = bestTail; break;
      case SkinCondition::Survive: value = bestSurvive; break;
      case SkinCondition::TotalKill: value = totalKill; break;
      case SkinCondition::ComeBackTomorrow:
      case SkinCondition::DailyPlay: value = DataManager::ConsecutiveDailyPlay(); break;
      case SkinCondition::PlayCount: value = plays; break;
      case SkinCondition::ReviveCount: value = revives; break;
      case SkinCondition::StartLongerCount: value = longer; break;
      case SkinCondition::None:
      // Leaves the tile altogether; going on with value 0 would open one whose limit is 0.
      case SkinCondition::WatchAd: continue;
    }
    if (value >= skin.limit) OpenSkinItem(item);
  }
}

// Compares with the value passed in rather than the records, so it can also open WatchAd tiles,
// which CheckItems passes over.
void SkinCollection::Check4RewardedSkin(SkinCondition condition, int value) {
  for (SkinItem* item : skinItems) {
    SkinObject& skin = item->GetSkinObject();
    if (skin.skinType == SkinType::Condition && !skin.Opened() && skin.skinCondition == condition &&
        skin.limit <= value)
      OpenSkinItem(item);
  }
}

void SkinCollection::OpenSkinItem(SkinItem* skinItem) {
  if (!skinItem) return;
  SkinObject& skin = skinItem->GetSkinObject();
  if (!skin.Opened()) {
    // Stored before the rest, so a repeated call for the same skin finds it open and does not
    // queue, count or report it twice.
    skin.SetOpenStatus(true);
    IndexList.push_back(skinItem->skinIndex);
    DataManager::SetUnlockedSkinCount(DataManager::UnlockedSkinCount() + 1);
    AnalyticUtility::SendEvent(engine::InlineText<>("GD_Player_Progress_Skins_Unlocked_{0}", skin.name));
    AnalyticUtility::LogGD_PlayerSkinEvent("Progress", "Skins_Unlocked", skin.name);
    // Read again after the increase: the unlock that takes the count from 4 to 5 reports 5.
    AnalyticUtility::SetUnlockedSkinProperty(DataManager::UnlockedSkinCount());
  }
  SelectItem(skinItem->itemIndex, skinItem->skinIndex);
}

void SkinCollection::SelectItem(int itemIndex, int skinIndex) {
  // Must come before the new index is stored, since the old tile is found through the stored one.
  for (SkinItem* item : skinItems)
    if (item->itemIndex == SelectedItemIndex()) item->DeselectItem();
  SetSelectedItemIndex(itemIndex);
  SetSelectedSkinIndex(skinIndex);
  SkinItem* item = GetSkinItem(itemIndex);
  if (!item) return;
  item->SelectItem();
  // Turning a tab on can mark its page as opened and hide its new flag, so this is done only while
  // the skins screen is showing.
  if (const UIScreenController* ui = UIScreenController::Instance();
      ui && ui->CurrentScreenType() == UIScreenType::Skins)
    OpenSkinPage(item->pageType);
  selectedSkinItem = item;
}

// Item indexes are expected to run from 0 to the tile count less one: with 12 tiles, 12 is refused
// without a search. The search goes by itemIndex because the list is in scene order.
SkinItem* SkinCollection::GetSkinItem(int index) {
  if (index < 0 || index >= static_cast<int>(skinItems.size())) {
    engine::Log::Info("index must be in range");
    return nullptr;
  }
  for (SkinItem* item : skinItems)
    if (item->itemIndex == index) return item;
  engine::Log::Info("item index not found");
  return nullptr;
}

void SkinCollection::OpenSkinPage(SkinPageType pageType) {
  for (SkinPage& page : skinPages)
    if (page.pageType == pageType) {
      if (page.toggle) page.toggle->SetIsOn(true);
      return;
    }
}

void SkinCollection::CloseAllSkinPages() {
  // The group keeps one tab on unless told otherwise.
  if (pageToggleGroup) pageToggleGroup->SetAllTogglesOff();
  for (SkinPage& page : skinPages)
    if (page.toggle) page.toggle->SetIsOn(false);
}

void SkinCollection::DailyPlayCalculation() {
  const engine::UtcTime now = engine::CurrentUtc();
  std::string stored = DataManager::LastDailyPlayDate();
  // "None" stands for no day counted yet. Today is stored and then read back below, so the first
  // day adds nothing to the count.
  if (stored == "None") {
    stored = engine::FormatUtcDateTime(now);
    DataManager::SetLastDailyPlayDate(stored);
  }
  const std::optional<engine::UtcTime> last = engine::ParseUtcDateTime(stored);
  if (!last) {
    // Counted as a first day: the day count the player has is kept.
    engine::Log::Warning("SkinCollection: LastDailyPlayDate \"{}\" is not a date; counting from today", stored);
    DataManager::SetLastDailyPlayDate(engine::FormatUtcDateTime(now));
    return;
  }
  // Calendar days are compared, not elapsed hours: 23:50 to 00:10 counts, 00:10 to 23:50 on the
  // same day does not. A clock set back changes nothing.
  if (engine::UtcDay(now) > engine::UtcDay(*last)) {
    DataManager::SetConsecutiveDailyPlay(DataManager::ConsecutiveDailyPlay() + 1);
    DataManager::SetLastDailyPlayDate(engine::FormatUtcDateTime(now));
  }
}

}  // namespace vorple
