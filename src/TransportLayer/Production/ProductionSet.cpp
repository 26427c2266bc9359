/*
 * Assembles the production services by laying real adapters over a full Development set. A slot
 * whose back-end is absent keeps its Development adapter, so callers need not test for a missing
 * one. The mediation SDK serves both ads and consent, and the adapters are only built here:
 * starting them, as with the notification manager's Initialize, is left to the caller.
 */
#include "TransportLayer/Production/ProductionSet.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "TransportLayer/Ads/Production/AdManager.h"
#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/Ads/Production/UnityAdsManager.h"
#include "TransportLayer/Analytics/Production/AnalyticManager.h"
#include "TransportLayer/Attribution/Production/AppTrackingManager.h"
#include "TransportLayer/CrossPromotion/Production/CrossPromotionManager.h"
#include "TransportLayer/Notifications/Production/GDPRManager.h"
#include "TransportLayer/Notifications/Production/NotificationManager.h"
#include "TransportLayer/Services/Production/ShareMediaManager.h"
#include "TransportLayer/Services/Production/SocialPlatformManager.h"
#include "TransportLayer/Services/Production/StoreAdapters.h"

namespace Quillmoor::TransportLayer::Production {

// Replaces slots in a set that is already filled. Only the game services are optional here:
// without them the social slot keeps what it had, while the share plugin is passed on even when
// null.
void AttachPlatformServices(ServiceSet& set, packages::sdk::GameServicesSdk* gameServices,
                            packages::sdk::SharePlugin* sharePlugin, packages::sdk::ShareActivity shareActivity) {
  if (gameServices) set.socialPlatformManager = std::make_unique<SocialPlatformManager>(*gameServices);
  set.shareMediaManager = std::make_unique<ShareMediaManager>(sharePlugin, shareActivity);
  set.nativeStore = std::make_unique<NativeStore>();
  // Replaces the Development factory with one that builds this namespace's RatingSystem.
  set.makeRatingSystem = [](const RatingSystemConfig& config) { return std::make_unique<RatingSystem>(config); };
}

ServiceSet MakeProductionSet(const ProductionOptions& options, std::string& warning) {
  // Must come first, since it fills the whole set and the later assignments overwrite it. Slots
  // not assigned below, such as remoteSettingsManager, stay as built here.
  ServiceSet set = Development::MakeDevelopmentSet(options.development);
  // The mediation, second network, attribution and push SDKs are dereferenced without a test, so
  // their pointers must not be null. The mediation and push SDKs must also outlive the set, whose
  // adapters keep references to them.
  set.adManager = std::make_unique<AdManager>(std::make_unique<MoPubAdManager>(*options.mediationSdk),
                                              std::make_unique<UnityAdsManager>(*options.secondNetworkSdk));
  set.appTrackingManager = std::make_unique<AppTrackingManager>(*options.attributionSdk);
  set.gdprManager = std::make_unique<GDPRManager>(*options.mediationSdk);
  set.notificationManager = std::make_unique<NotificationManager>(*options.pushSdk);
  // All or nothing: with two of the three event back-ends given, analytics still stays with the
  // Development adapter.
  const bool analytics = options.designEvents && options.parameterEvents && options.appEvents;
  if (analytics)
    set.analyticManager =
        std::make_unique<AnalyticManager>(*options.designEvents, *options.parameterEvents, *options.appEvents);
  if (options.crossPromotionServer) set.crossPromotionManager = std::make_unique<CrossPromotionManager>();
  AttachPlatformServices(set, options.gameServices, options.sharePlugin, options.shareActivity);
  // The views point at string literals, so they stay valid without owned copies.
  std::vector<std::string_view> twins;
  if (!analytics) twins.push_back("AnalyticManager (no analytics back-ends here)");
  if (!options.crossPromotionServer) twins.push_back("CrossPromotionManager (no cross-promotion server set)");
  if (!options.gameServices) twins.push_back("SocialPlatformManager (no game services here)");
  // Cleared first so that no earlier text of the caller's survives; it stays empty when analytics,
  // cross-promotion and game services are all present. With only game services missing, it ends in
  // "run for SocialPlatformManager (no game services here)".
  warning.clear();
  if (!twins.empty())
    warning = fmt::format("--services production: Development twins run for {}", fmt::join(twins, ", "));
  return set;
}

}  // namespace Quillmoor::TransportLayer::Production
