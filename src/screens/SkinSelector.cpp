/*
 * Fills the detail panel from one tile and turns button presses into the action that suits it.
 * ShowItem is the centre: it reads the tile, picks a SelectorMode and shows that mode's panel. The
 * centre button and the bottom buttons both end in Act, which looks at the mode alone to decide
 * what to do. Tile taps arrive through the static event in SkinItem, subscribed to while the panel
 * is enabled. Selecting a tile runs ShowItem again so that the panel follows the new state.
 */
#include "screens/SkinSelector.h"

#include <fmt/format.h>

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/RewardedSkinPopup.h"
#include "screens/SkinItem.h"
#include "screens/TrySkinPopup.h"
#include "screens/Utils.h"

namespace vorple {
namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
// For a component the whole object it sits on is switched, so its children go with it.
void Show(engine::Component* c, bool shown) {
  if (c) c->Object().SetActive(shown);
}

// With no Application registered the answer is false, the same as having no network.
bool Reachable() {
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  return app && app->InternetReachability() != engine::NetworkReachability::NotReachable;
}

struct PlatformTexts {
  const char* button;
  const char* text;
  float fontSize;
};

PlatformTexts TextsOf(SkinPlatform p) {
  switch (p) {
    case SkinPlatform::Facebook: return {"Like Us", "Like our page", 72};
    case SkinPlatform::Twitter: return {"Follow", "Follow us", 72};
    case SkinPlatform::Youtube: return {"Subscribe", "Subscribe our channel", 56};
    case SkinPlatform::Instagram: return {"Follow", "Follow us", 72};
    case SkinPlatform::None: break;
  }
  return {"", "", 72};
}

// Only the long-running counts show progress; a per-match best does not.
bool ShowsProgress(SkinCondition c) {
  return c == SkinCondition::TotalKill || c == SkinCondition::DailyPlay || c == SkinCondition::PlayCount ||
         c == SkinCondition::ReviveCount || c == SkinCondition::StartLongerCount;
}

}  // namespace

void SkinSelector::Start() {
  // The listeners stay on the buttons, so a second Start must not add them again.
  if (!wired_) {
    wired_ = true;
    if (actionButton) actionButton->onClick.AddListener([this] { Handle_ActionCenterClick(); });
    // One handler serves all the bottom buttons, because the mode, not the button pressed, selects
    // the action.
    for (engine::ui::Button* b : {selectItemButton, selectChooseColorButton, platformButton, watchAdButton, tryButton})
      if (b) b->onClick.AddListener([this] { Handle_ActionBottomClick(); });
    if (chooseColorNextButton) chooseColorNextButton->onClick.AddListener([this] { Handle_NextColorClick(); });
    if (chooseColorPrevButton) chooseColorPrevButton->onClick.AddListener([this] { Handle_PrevColorClick(); });
  }
  Show(watchButtonIcon, true);
  Show(tryButtonIcon, true);
}

void SkinSelector::OnEnable() {
  // Dropping any earlier subscription first keeps one tap from being handled twice if the panel is
  // enabled again without a disable between.
  Unsubscribe();
  clickToken_ = SkinItem::OnSkinItemClicked.AddListener([this](int itemIndex, int) { ShowItem(itemIndex); });
  // The panel opens on the selected tile, not on the one last looked at.
  ShowItem(SkinCollection::SelectedItemIndex());
}

void SkinSelector::OnDisable() { Unsubscribe(); }
// The event is static and outlives this object, and its listener holds this pointer, so the
// subscription must end here at the latest.
SkinSelector::~SkinSelector() { Unsubscribe(); }

void SkinSelector::Unsubscribe() {
  // Clearing the token afterwards makes a repeated call do nothing, which OnEnable, OnDisable and
  // the destructor rely on.
  if (clickToken_) SkinItem::OnSkinItemClicked.RemoveListener(clickToken_);
  clickToken_ = {};
}

// Records the mode and its panel without touching visibility. The caller hides the old panel
// before this and shows the new one after it.
void SkinSelector::SetMode(SelectorMode mode, engine::SceneObject* panel) {
  selectorMode = mode;
  currentPanel = panel;
}

void SkinSelector::ShowItem(int itemIndex) {
  SkinCollection* collection = SkinCollection::Instance();
  if (!collection) return;
  // This has to come before SetMode replaces currentPanel; otherwise the old mode's panel would
  // stay visible under the new one.
  Show(currentPanel, false);
  if (selectedSkinItem) selectedSkinItem->SetHover(false);
  SkinItem* item = collection->GetSkinItem(itemIndex);
  selectedSkinItem = item;
  // For an index without a tile the mode becomes None, so the action buttons do nothing. The name
  // and pictures of the previous tile are left as they were.
  if (!item) {
    SetMode(SelectorMode::None, nullptr);
    return;
  }
  item->SetHover(true);
  SkinObject& skin = item->GetSkinObject();
  if (skinName) skinName->text = skin.name;
  if (skinHead) skinHead->sprite = skin.skinSprites.headSprite;
  if (skinTail) skinTail->sprite = skin.skinSprites.tailSprite;

  if (skin.Opened()) {
    Show(lockPanel, false);
    if (!item->IsMultiple()) {
      if (item->selected()) SetMode(SelectorMode::SelectedItem, selectedItemPanel);
      else SetMode(SelectorMode::SelectItem, selectItemPanel);
    } else {
      // IsMultiple guards this cast. The pointer keeps naming the last set shown, even after a
      // single tile is opened, so Act consults it in ChooseColor mode alone.
      selectedMultipleSkinItem = static_cast<MultipleSkinItem*>(item);
      SetMode(SelectorMode::ChooseColor, chooseColorPanel);
      // The select button and the "Selected" label occupy the same spot in the layout, so exactly
      // one of them is to be visible.
      Show(selectChooseColorButton, !item->selected());
      if (chooseColorSelected) chooseColorSelected->SetEnabled(item->selected());
    }
  } else {
    Show(lockPanel, true);
    // The lock picture is taken from the tile, where SetUp has already chosen it, so both places
    // show the same lock.
    if (lockImage && item->lockIcon) lockImage->sprite = item->lockIcon->sprite;
    if (skin.skinType == SkinType::Shareable) {
      SetMode(SelectorMode::Platform, platformPanel);
      const PlatformTexts t = TextsOf(skin.skinPlatform);
      if (platformButton) {
        if (auto* image = platformButton->Object().GetComponent<engine::ui::Image>())
          image->sprite = SkinStoreManager::Instance()->PlatformButtonSprite(skin.skinPlatform);
      }
      if (platformButtonText) {
        platformButtonText->fontSize = 72;
        platformButtonText->text = t.button;
        platformButtonText->fontSize = t.fontSize;
      }
      if (platformText) platformText->text = t.text;
    } else if (skin.skinCondition == SkinCondition::WatchAd) {
      SetMode(SelectorMode::WatchAd, watchAdPanel);
      if (watchAdLabel) watchAdLabel->text = "Watch Videos";
      if (watchAdRemaining) watchAdRemaining->text = " ";
    } else {
      SetMode(SelectorMode::Try, tryPanel);
      if (tryCondition) tryCondition->text = collection->ConditionLabel(skin.skinCondition, skin.limit);
      SetTryStatus();
      // A value of 3 against a limit of 10 reads "3/10"; conditions without running progress get a
      // blank.
      if (tryConditionRemaining)
        tryConditionRemaining->text =
            ShowsProgress(skin.skinCondition)
                ? fmt::format("{0}/{1}", SkinCollection::ConditionValue(skin.skinCondition), skin.limit)
                : std::string(" ");
    }
  }
  Show(currentPanel, true);
}

bool SkinSelector::TryButtonShown() const { return tryButton && tryButton->Object().ActiveSelf(); }

// Brings the try button and the condition text in line with the network. The button's own active
// flag is the record of which layout is in place, so nothing is moved while that flag already
// agrees with the network.
void SkinSelector::SetTryStatus() {
  const bool online = Reachable();
  if (!tryButton || TryButtonShown() == online) return;
  Show(tryButton, online);
  if (!tryCondition) return;
  engine::ui::RectTransform* rt = tryCondition->GetRectTransform();
  if (!rt) return;
  if (online) {
    // With the button shown, the text is one wide line at the panel's bottom edge. Offline, the
    // button is gone and the text becomes a narrower wrapped block, twice as high, in the middle
    // of the panel.
    rt->sizeDelta = {1200, 80};
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.0f};
    tryCondition->wrap = false;
  } else {
    rt->sizeDelta = {720, 160};
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    tryCondition->wrap = true;
  }
  // The offset is 15 units up from the anchor chosen above, so it means the bottom edge online and
  // the centre offline.
  rt->anchoredPosition = {0, 15};
}

void SkinSelector::Handle_ActionCenterClick() {
  AnalyticUtility::SendEvent("UI_Button_SkinScreen_ActionCenter");
  AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "ActionCenter");
  Act(false);
}

void SkinSelector::Handle_ActionBottomClick() {
  AnalyticUtility::SendEvent("UI_Button_SkinScreen_ActionBottom");
  AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "ActionBottom");
  Act(true);
}

// The argument matters in Try mode alone; in the other modes both buttons do the same.
void SkinSelector::Act(bool bottom) {
  switch (selectorMode) {
    case SelectorMode::SelectItem: Select(); break;
    case SelectorMode::ChooseColor:
      // A set that is already selected needs no Select, since SetItemIndex stores each colour as
      // it is browsed.
      if (!(selectedMultipleSkinItem && selectedMultipleSkinItem->selected())) Select();
      break;
    case SelectorMode::Platform: OpenPage(); break;
    case SelectorMode::WatchAd: OpenWatchOffer(); break;
    case SelectorMode::Try:
      // The centre action tries only while the try button is there to press.
      if (bottom || TryButtonShown()) OpenTryOffer();
      break;
    case SelectorMode::SelectedItem:
    case SelectorMode::None: break;
  }
}

void SkinSelector::Select() {
  SkinCollection* collection = SkinCollection::Instance();
  if (!collection || !selectedSkinItem) return;
  collection->SelectItem(selectedSkinItem->itemIndex, selectedSkinItem->skinIndex);
  // Showing the tile again lets the panel move from the select button to its "Selected" state.
  ShowItem(selectedSkinItem->itemIndex);
}

void SkinSelector::OpenPage() {
  // The social-page flow (visit, remember, unlock) is the social pages
  // component's; a visit it counts unlocks this skin.
  if (!selectedSkinItem) return;
  Utils* utils = Utils::Instance();
  if (!utils) return;
  switch (selectedSkinItem->GetSkinObject().skinPlatform) {
    case SkinPlatform::Facebook: utils->OpenFacebookPage(); break;
    case SkinPlatform::Twitter: utils->OpenTwitterPage(); break;
    case SkinPlatform::Youtube: utils->OpenYoutubePage(); break;
    case SkinPlatform::Instagram: utils->OpenInstagramPage(); break;
    case SkinPlatform::None: break;
  }
}

void SkinSelector::OpenWatchOffer() {
  if (!selectedSkinItem) return;
  const std::string& name = selectedSkinItem->GetSkinObject().name;
  AnalyticUtility::SendEvent(fmt::format("UI_Button_SkinScreen_Watch_{0}", name));
  AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "Watch", name);
  if (rewardedSkinPopup) rewardedSkinPopup->ShowScreen(selectedSkinItem);
}

void SkinSelector::OpenTryOffer() {
  if (!selectedSkinItem) return;
  const SkinObject& skin = selectedSkinItem->GetSkinObject();
  AnalyticUtility::SendEvent("UI_Button_SkinScreen_Try");
  AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "Try");
  AnalyticUtility::SendEvent(fmt::format("UI_Button_SkinScreen_Try_{0}", skin.name));
  AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "Try", skin.name);
  // The popup gets the skin's index, not the tile's, because the two numbers count different
  // things.
  if (trySkinPopup) trySkinPopup->ShowScreen(skin.skinSprites.headSprite, selectedSkinItem->skinIndex);
}

// The tile must change first: the reference taken next is to the tile's own copy, which
// SetItemIndex refills. The mode panel stays as it is, because another colour of the same tile
// does not alter whether the tile is selected.
void SkinSelector::ShowColour(int skinIndex) {
  if (!selectedMultipleSkinItem) return;
  selectedMultipleSkinItem->SetItemIndex(skinIndex);
  SkinObject& skin = selectedMultipleSkinItem->GetSkinObject();
  if (skinName) skinName->text = skin.name;
  if (skinHead) skinHead->sprite = skin.skinSprites.headSprite;
  if (skinTail) skinTail->sprite = skin.skinSprites.tailSprite;
}

void SkinSelector::Handle_NextColorClick() {
  if (!selectedMultipleSkinItem) return;
  int i = selectedMultipleSkinItem->skinIndex + 1;
  // Wraps past the end: in a set of 4 to 7, the step from 7 gives 8, which becomes 4.
  if (i > selectedMultipleSkinItem->endSkinIndex) i = selectedMultipleSkinItem->startSkinIndex;
  ShowColour(i);
}

void SkinSelector::Handle_PrevColorClick() {
  if (!selectedMultipleSkinItem) return;
  int i = selectedMultipleSkinItem->skinIndex - 1;
  // Wraps the other way: in a set of 4 to 7, the step from 4 gives 3, which becomes 7.
  if (i < selectedMultipleSkinItem->startSkinIndex) i = selectedMultipleSkinItem->endSkinIndex;
  ShowColour(i);
}

}  // namespace vorple
