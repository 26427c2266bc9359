#include "TransportLayer/Production/ProductionSet.h"

#include "TransportLayer/Ads/Production/AdManager.h"
#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/Ads/Production/UnityAdsManager.h"
#include "TransportLayer/Attribution/Production/AppTrackingManager.h"

namespace Quillmoor::TransportLayer::Production {

ServiceSet MakeProductionSet(const ProductionOptions& options, std::string& warning) {
  ServiceSet set = Development::MakeDevelopmentSet(options.development);
  set.adManager = std::make_unique<AdManager>(std::make_unique<MoPubAdManager>(*options.mediationSdk),
                                              std::make_unique<UnityAdsManager>(*options.secondNetworkSdk));
  set.appTrackingManager = std::make_unique<AppTrackingManager>(*options.attributionSdk);
  warning =
      "--services production: no Production class yet for AnalyticManager, CrossPromotionManager, "
      "NotificationManager, SocialPlatformManager, ShareMediaManager, NativeStore, GDPRManager, "
      "RatingSystem; their Development twins run";
  return set;
}

}  // namespace Quillmoor::TransportLayer::Production
