#pragma once
// The Production set: adapters over the SDK interfaces. Where the run has
// no SDK or server for one (headless game services, no cross-promotion
// server), its Development twin stands in, all named in one warning line.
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
  bool crossPromotionServer = false;  // a server is set: the cross-promotion client runs
};

// Puts the game-services (when `gameServices` is given), sharing, rating and
// store adapters over these SDKs into `set`. The window also gives them to
// the Development set, so its player's shares and scores land on the desktop.
void AttachPlatformServices(ServiceSet& set, packages::sdk::GameServicesSdk* gameServices,
                            packages::sdk::SharePlugin* sharePlugin, packages::sdk::ShareActivity shareActivity);

// `warning` gets the one line naming the Development twins in use (empty
// when none is).
ServiceSet MakeProductionSet(const ProductionOptions& options, std::string& warning);

}  // namespace Quillmoor::TransportLayer::Production
