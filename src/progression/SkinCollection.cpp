#include "progression/SkinCollection.h"

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"
#include "screens/SkinItem.h"

namespace vorple {
namespace {
engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }
}  // namespace

int SkinCollection::SelectedItemIndex() { return Store().GetInt(SkinKeys::SelectedItemIndex, 0); }
void SkinCollection::SetSelectedItemIndex(int index) { Store().SetInt(SkinKeys::SelectedItemIndex, index); }
int SkinCollection::SelectedSkinIndex() { return Store().GetInt(SkinKeys::SelectedSkinIndex, 0); }
void SkinCollection::SetSelectedSkinIndex(int index) { Store().SetInt(SkinKeys::SelectedSkinIndex, index); }

void SkinCollection::OpenSkinItem(SkinItem* skinItem) {
  if (!skinItem) return;
  SkinObject& skin = skinItem->GetSkinObject();
  if (!skin.Opened()) {
    skin.SetOpenStatus(true);
    IndexList.push_back(skinItem->skinIndex);
  }
  SetSelectedItemIndex(skinItem->itemIndex);
  SetSelectedSkinIndex(skinItem->skinIndex);
}

}  // namespace vorple
