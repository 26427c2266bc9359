/*
 * Fills a ServiceSet with adapters that need no outside service and hands it to the caller by
 * value. Each call builds fresh adapters, so two sets share nothing but the player and event log
 * that the options point to. The production set starts from this one too, and then replaces what
 * it has back-ends for.
 */
#include "TransportLayer/Development/DevelopmentSet.h"

#include "TransportLayer/Ads/Development/AdManager.h"
#include "TransportLayer/Analytics/Development/AnalyticManager.h"
#include "TransportLayer/Attribution/Development/AppTrackingManager.h"
#include "TransportLayer/CrossPromotion/Development/CrossPromotionManager.h"
#include "TransportLayer/Notifications/Development/GDPRManager.h"
#include "TransportLayer/Notifications/Development/NotificationManager.h"
#include "TransportLayer/Services/Development/DevelopmentServices.h"

namespace Quillmoor::TransportLayer::Development {

ServiceSet MakeDevelopmentSet(const DevelopmentOptions& options) {
  ServiceSet set;
  // Held by its concrete type until the player is attached, since AttachPlayer is called on
  // AdManager itself; the move then leaves `ads` null. The analytics adapter follows the same
  // order.
  auto ads = std::make_unique<AdManager>(options.adSeed);
  ads->AttachPlayer(options.adPlayer);
  set.adManager = std::move(ads);
  auto analytics = std::make_unique<AnalyticManager>();
  analytics->AttachEventLog(options.eventLog);
  set.analyticManager = std::move(analytics);
  set.crossPromotionManager = std::make_unique<CrossPromotionManager>();
  set.notificationManager = std::make_unique<NotificationManager>();
  set.appTrackingManager = std::make_unique<AppTrackingManager>();
  set.socialPlatformManager = std::make_unique<SocialPlatformManager>();
  set.shareMediaManager = std::make_unique<ShareMediaManager>();
  set.nativeStore = std::make_unique<NativeStore>();
  set.remoteSettingsManager = std::make_unique<RemoteSettingsManager>();
  set.gdprManager = std::make_unique<GDPRManager>();
  // A factory, not an instance: the rating system is built only when a caller supplies its config.
  // The lambda captures nothing, so it may outlive `options`.
  set.makeRatingSystem = [](const RatingSystemConfig& config) { return std::make_unique<RatingSystem>(config); };
  return set;
}

}  // namespace Quillmoor::TransportLayer::Development
