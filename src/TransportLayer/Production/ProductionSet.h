#pragma once
// The Production set as far as it is built: adapters over the SDK
// interfaces where a Production class exists, each other adapter its
// Development twin, all named in one warning line.
#include <string>

#include "TransportLayer/Development/DevelopmentSet.h"
#include "packages/sdk/SharePlugin.h"

namespace packages::sdk {
class IAppEventBackend;
class IDesignEventBackend;
class IParameterEventBackend;
class AttributionSdk;
class GameServicesSdk;
class MediationAdSdk;
class PushSdk;
class SecondAdNetworkSdk;
}

namespace Quillmoor::TransportLayer::Production {

struct ProductionOptions {
  Development::DevelopmentOptions development;      // for the twins
  packages::sdk::MediationAdSdk* mediationSdk = nullptr;  // ads and consent; must outlive the set
  packages::sdk::AttributionSdk* attributionSdk = nullptr;  // must outlive the set
  packages::sdk::PushSdk* pushSdk = nullptr;                // must outlive the set
  // The analytics back-ends, all three or none (none: the analytics' twin); must outlive the set.
  packages::sdk::IDesignEventBackend* designEvents = nullptr;
  packages::sdk::IParameterEventBackend* parameterEvents = nullptr;
  packages::sdk::IAppEventBackend* appEvents = nullptr;
  packages::sdk::SecondAdNetworkSdk* secondNetworkSdk = nullptr;  // must outlive the set
  packages::sdk::GameServicesSdk* gameServices = nullptr;  // none: the game services' twin; must outlive the set
  packages::sdk::SharePlugin* sharePlugin = nullptr;       // none: sharing does nothing; must outlive the set
  packages::sdk::ShareActivity shareActivity;
};

// Puts the game-services (when `gameServices` is given), sharing, rating and
// store adapters over these SDKs into `set`. The window also gives them to
// the Development set, so its player's shares and scores land on the desktop.
void AttachPlatformServices(ServiceSet& set, packages::sdk::GameServicesSdk* gameServices,
                            packages::sdk::SharePlugin* sharePlugin, packages::sdk::ShareActivity shareActivity);

// `warning` gets the one line naming the Development twins in use.
ServiceSet MakeProductionSet(const ProductionOptions& options, std::string& warning);

}  // namespace Quillmoor::TransportLayer::Production
