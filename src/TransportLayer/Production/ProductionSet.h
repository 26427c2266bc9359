#pragma once
// The Production set as far as it is built: adapters over the SDK
// interfaces where a Production class exists, each other adapter its
// Development twin, all named in one warning line.
#include <string>

#include "TransportLayer/Development/DevelopmentSet.h"

namespace packages::sdk {
class AttributionSdk;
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
  packages::sdk::SecondAdNetworkSdk* secondNetworkSdk = nullptr;  // must outlive the set
};

// `warning` gets the one line naming the Development twins in use.
ServiceSet MakeProductionSet(const ProductionOptions& options, std::string& warning);

}  // namespace Quillmoor::TransportLayer::Production
