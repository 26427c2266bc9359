/*
 * Sets up one page of skin tiles and shows or hides it as its tab turns on and off. Initialize
 * connects the tab to OnToggleValueChanged, which stores the page as opened and then announces it
 * through onPageSelected.
 */
#include "progression/SkinPage.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "progression/SkinCatalogue.h"
#include "screens/SkinItem.h"

namespace vorple {

const std::string& SkinPage::openedTag() {
  if (tag.empty()) tag = fmt::format("Page_{0}", ToString(pageType));
  return tag;
}

bool SkinPage::Opened() { return engine::Locator<engine::Prefs>::Ref().GetInt(openedTag(), 0) == 1; }

void SkinPage::SetOpenStatus(bool opened) {
  engine::Locator<engine::Prefs>::Ref().SetInt(openedTag(), opened ? 1 : 0);
}

void SkinPage::Initialize() {
  // A second run would add a second listener to the tab.
  if (initialized) return;
  initialized = true;
  if (isNew && !Opened() && newFlagImage) newFlagImage->SetActive(true);
  if (pageNameText) pageNameText->text = std::string(ToString(pageType));
  if (pageIconImage) pageIconImage->sprite = pageIconSprite;
  // The listener keeps this page's address, so the page must not move or be destroyed while the
  // tab can still fire.
  if (toggle) toggle->onValueChanged.AddListener([this](bool on) { OnToggleValueChanged(on); });
  if (skinContainer) {
    std::vector<SkinItem*> items;
    skinContainer->GetComponentsInChildren(items, true);
    for (SkinItem* item : items) {
      item->Initialize();
      item->pageType = pageType;
    }
  }
}

void SkinPage::OnToggleValueChanged(bool status) {
  if (skinGroup) {
    skinGroup->blocksRaycasts = status;
    skinGroup->interactable = status;
    skinGroup->alpha = status ? 1.0f : 0.0f;
  }
  if (!status) return;
  // Tested first, so the store is written only when the page is not yet marked.
  if (!Opened()) SetOpenStatus(true);
  if (newFlagImage) newFlagImage->SetActive(false);
  onPageSelected.Invoke(*this);
}

}  // namespace vorple
