/*
 * Stores consent as 1 or 0 in the Prefs found through the Locator, reading any nonzero value as
 * consent; when the Locator gives no Prefs, Get returns true and Set does nothing.
 */
#include "TransportLayer/Notifications/IGDPRManager.h"

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"

namespace Quillmoor::TransportLayer {

bool GDPRConsentFlag::Get() {
  const engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  return prefs ? prefs->GetInt(kKey, 1) != 0 : true;
}

void GDPRConsentFlag::Set(bool consent) {
  if (engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get()) prefs->SetInt(kKey, consent ? 1 : 0);
}

}  // namespace Quillmoor::TransportLayer
