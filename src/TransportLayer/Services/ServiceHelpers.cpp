/*
 * Keeps the remembered sign-in flag in the located preferences and builds the store link from the
 * app's own identifier. Without the service it needs, a read gives false and the other calls do
 * nothing.
 */
#include <fmt/format.h>

#include "TransportLayer/Services/IServices.h"
#include "engine/core/Locator.h"
#include "engine/services/Application.h"
#include "engine/services/Prefs.h"

namespace Quillmoor::TransportLayer {

bool SocialPlatformLoggedin::Get() {
  const engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  return prefs && prefs->GetInt(kKey, 0) != 0;
}

void SocialPlatformLoggedin::Set(bool loggedIn) {
  if (engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get()) prefs->SetInt(kKey, loggedIn ? 1 : 0);
}

void OpenRatePageOfThisApp() {
  engine::Application* app = engine::Locator<engine::Application>::Get();
  if (!app) return;
  app->OpenURL(fmt::format("market://details?id={0}", app->Identifier()));
}

}  // namespace Quillmoor::TransportLayer
