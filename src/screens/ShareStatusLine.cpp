/*
 * Clears the line and listens for share results while enabled, writing the latest one into the
 * text.
 */
#include "screens/ShareStatusLine.h"

#include <string>

#include "engine/core/Locator.h"
#include "engine/ui/Text.h"
#include "packages/sdk/ShareFolder.h"

namespace vorple {

void ShareStatusLine::OnEnable() {
  if (text) text->text.clear();
  if (packages::sdk::ShareFolder* folder = engine::Locator<packages::sdk::ShareFolder>::Get(); folder && !token_)
    token_ = folder->OnShared.AddListener([this](const packages::sdk::ShareResult& r) { Show(r); });
}

void ShareStatusLine::OnDisable() {
  // The folder is looked up again, so one already gone is skipped. Clearing the token either way
  // lets the next OnEnable subscribe again.
  if (token_)
    if (packages::sdk::ShareFolder* folder = engine::Locator<packages::sdk::ShareFolder>::Get())
      folder->OnShared.RemoveListener(token_);
  token_ = {};
}

void ShareStatusLine::Show(const packages::sdk::ShareResult& result) {
  if (text) text->text = result.saved ? "Saved to " + result.path : std::string("Could not save the picture");
}

}  // namespace vorple
