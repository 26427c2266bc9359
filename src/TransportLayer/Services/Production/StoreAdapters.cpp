/*
 * Passes a store address to the located application's opener; with no application provided the
 * call does nothing.
 */
#include "TransportLayer/Services/Production/StoreAdapters.h"

#include "engine/core/Locator.h"
#include "engine/services/Application.h"

namespace Quillmoor::TransportLayer::Production {

void NativeStore::OpenStore(std::string_view url) {
  if (engine::Application* app = engine::Locator<engine::Application>::Get()) app->OpenURL(url);
}

}  // namespace Quillmoor::TransportLayer::Production
