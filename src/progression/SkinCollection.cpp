#include "progression/SkinCollection.h"

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"

namespace vorple {
namespace {
engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }
}  // namespace

int SkinCollection::SelectedItemIndex() { return Store().GetInt(SkinKeys::SelectedItemIndex, 0); }
void SkinCollection::SetSelectedItemIndex(int index) { Store().SetInt(SkinKeys::SelectedItemIndex, index); }
int SkinCollection::SelectedSkinIndex() { return Store().GetInt(SkinKeys::SelectedSkinIndex, 0); }
void SkinCollection::SetSelectedSkinIndex(int index) { Store().SetInt(SkinKeys::SelectedSkinIndex, index); }

}  // namespace vorple
