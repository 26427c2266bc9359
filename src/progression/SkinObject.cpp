/*
 * Keeps a skin's unlocked state in the preferences store, under a key built from its name on first
 * use and cached from then on.
 */
#include "progression/SkinObject.h"

#include <fmt/format.h>

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"

namespace vorple {

const std::string& SkinObject::openedTag() {
  if (tag.empty()) tag = fmt::format("Skin_{0}", name);
  return tag;
}

bool SkinObject::Opened() { return engine::Locator<engine::Prefs>::Ref().GetInt(openedTag(), 0) == 1; }

void SkinObject::SetOpenStatus(bool opened) {
  engine::Locator<engine::Prefs>::Ref().SetInt(openedTag(), opened ? 1 : 0);
}

}  // namespace vorple
