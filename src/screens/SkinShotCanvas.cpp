/*
 * Shows a catalogue skin's art by index; an index below zero or past the last entry leaves the
 * earlier picture in place.
 */
#include "screens/SkinShotCanvas.h"

#include "engine/ui/Image.h"
#include "progression/SkinStoreManager.h"

namespace vorple {

void SkinShotCanvas::SetSkin(int skinIndex) {
  if (skinIndex < 0 || skinIndex >= SkinStoreManager::SkinCount()) return;
  const SkinObject& skin = SkinStoreManager::SkinStore()[static_cast<size_t>(skinIndex)];
  if (tailImage) tailImage->sprite = skin.skinSprites.tailSprite;
  if (headImage) headImage->sprite = skin.skinSprites.headSprite;
}

}  // namespace vorple
