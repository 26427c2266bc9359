/*
 * Keeps a tile's marks in step with its own copy of a catalogue entry. Initialize copies the entry
 * and SetUp turns it into lock, selection and head picture, then wires the tap, which goes out
 * through a static event. A colour set differs in how it picks its entry, then joins the same
 * SetUp.
 */
#include "screens/SkinItem.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/Utils.h"

namespace vorple {
namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

bool SkinItem::selected() const { return SkinCollection::SelectedItemIndex() == itemIndex; }

void SkinItem::SetHover(bool shown) { Show(hoverPanel, shown); }

void SkinItem::SelectItem() {
  Show(hoverPanel, true);
  Show(lockPanel, false);
  Show(selectedPanel, true);
}

void SkinItem::DeselectItem() {
  Show(hoverPanel, false);
  Show(selectedPanel, false);
}

void SkinItem::ShowHead() {
  if (itemImage) itemImage->sprite = skinObject.skinSprites.headSprite;
}

void SkinItem::Initialize() {
  initialized = true;
  // This is a copy: a later change in the catalogue does not show here until the entry is copied
  // again.
  skinObject = SkinStoreManager::SkinStore()[static_cast<size_t>(skinIndex)];
  SetUp();
}

void SkinItem::SetUp() {
  SkinStoreManager* store = SkinStoreManager::Instance();
  if (skinObject.Opened()) {
    Show(lockPanel, false);
    if (selected()) SelectItem();
    else DeselectItem();
  } else {
    if (skinObject.skinType == SkinType::Condition && lockIcon)
      lockIcon->sprite = skinObject.skinCondition == SkinCondition::WatchAd ? store->videoLockSprite : store->lockSprite;
    if (skinObject.skinType == SkinType::Shareable) {
      if (lockIcon) lockIcon->sprite = store->PlatformLockSprite(skinObject.skinPlatform);
      // A locked social tile leaves its own pointer with Utils under its platform; a second tile
      // of the same platform would replace the first.
      if (Utils* utils = Utils::Instance()) {
        switch (skinObject.skinPlatform) {
          case SkinPlatform::Facebook: utils->facebookSkinItem = this; break;
          case SkinPlatform::Twitter: utils->twitterSkinItem = this; break;
          case SkinPlatform::Youtube: utils->youtubeSkinItem = this; break;
          case SkinPlatform::Instagram: utils->instagramSkinItem = this; break;
          case SkinPlatform::None: break;
        }
      }
    }
    Show(lockPanel, true);
    Show(selectedPanel, false);
  }
  ShowHead();
  // SetUp may run again, and without this flag one tap would then fire several events.
  if (button && !wired_) {
    wired_ = true;
    button->onClick.AddListener([this] { FireItemClickEvent(); });
  }
}

void SkinItem::FireItemClickEvent() {
  // With nobody listening, the tap is not reported to analytics either.
  if (!OnSkinItemClicked.HasListeners()) return;
  OnSkinItemClicked.Invoke(itemIndex, skinIndex);
  const std::string& name = SkinStoreManager::SkinStore()[static_cast<size_t>(skinIndex)].name;
  AnalyticUtility::SendEvent(fmt::format("UI_Button_SkinScreen_Navigate_{0}", name));
  AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "Navigate", name);
}

void MultipleSkinItem::Initialize() {
  initialized = true;
  auto& store = SkinStoreManager::SkinStore();
  // The whole range is opened before the copy below is taken, so the copy is open too and SetUp
  // goes past the lock branch.
  for (int i = startSkinIndex; i <= endSkinIndex; ++i) store[static_cast<size_t>(i)].SetOpenStatus(true);
  skinIndex = selected() ? SkinCollection::SelectedSkinIndex() : startSkinIndex;
  // The stored skin may lie outside this set: with a range of 10 to 14, a stored 3 falls back to
  // 10.
  if (skinIndex < startSkinIndex || skinIndex > endSkinIndex) skinIndex = startSkinIndex;
  skinObject = store[static_cast<size_t>(skinIndex)];
  SetUp();
}

void MultipleSkinItem::SetItemIndex(int index) {
  // The stored choice changes just for the selected tile; on another tile, browsing colours alters
  // the picture alone until Select.
  if (selected()) SkinCollection::SetSelectedSkinIndex(index);
  skinIndex = index;
  skinObject = SkinStoreManager::SkinStore()[static_cast<size_t>(index)];
  ShowHead();
}

}  // namespace vorple
