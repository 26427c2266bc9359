#include "TransportLayer/Production/ProductionSet.h"

#include "TransportLayer/Ads/Production/AdManager.h"
#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/Ads/Production/UnityAdsManager.h"
#include "TransportLayer/Attribution/Production/AppTrackingManager.h"
#include "TransportLayer/Notifications/Production/GDPRManager.h"
#include "TransportLayer/Notifications/Production/NotificationManager.h"

namespace Quillmoor::TransportLayer::Production {

ServiceSet MakeProductionSet(const ProductionOptions& options, std::string& warning) {
  ServiceSet set = Development::MakeDevelopmentSet(options.development);
  set.adManager = std::make_unique<AdManager>(std::make_unique<MoPubAdManager>(*options.mediationSdk),
                                              std::make_unique<UnityAdsManager>(*options.secondNetworkSdk));
  set.appTrackingManager = std::make_unique<AppTrackingManager>(*options.attributionSdk);
  set.gdprManager = std::make_unique<GDPRManager>(*options.mediationSdk);
  set.notificationManager = std::make_unique<NotificationManager>(*options.pushSdk);
  warning =
      "--services production: no Production class yet for AnalyticManager, CrossPromotionManager, "
      "SocialPlatformManager, ShareMediaManager, NativeStore, RatingSystem; their Development twins run";
  return set;
}

}  // namespace Quillmoor::TransportLayer::Production
