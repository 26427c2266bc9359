#pragma once
// One implementation set of every adapter (Production or Development),
// owned together. The root's static members point into the installed set.
#include <functional>
#include <memory>

#include "TransportLayer/Ads/IAdManager.h"
#include "TransportLayer/Analytics/IAnalyticManager.h"
#include "TransportLayer/Attribution/IAppTrackingManager.h"
#include "TransportLayer/CrossPromotion/ICrossPromotionManager.h"
#include "TransportLayer/Notifications/IGDPRManager.h"
#include "TransportLayer/Notifications/INotificationManager.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"
#include "TransportLayer/Services/IServices.h"

namespace Quillmoor::TransportLayer {

struct ServiceSet {
  std::unique_ptr<IAdManager> adManager;
  std::unique_ptr<IAnalyticManager> analyticManager;
  std::unique_ptr<ICrossPromotionManager> crossPromotionManager;
  std::unique_ptr<INotificationManager> notificationManager;
  std::unique_ptr<IAppTrackingManager> appTrackingManager;
  std::unique_ptr<ISocialPlatformManager> socialPlatformManager;
  std::unique_ptr<IShareMediaManager> shareMediaManager;
  std::unique_ptr<INativeStore> nativeStore;
  std::unique_ptr<RemoteSettingsManager> remoteSettingsManager;
  std::unique_ptr<IGDPRManager> gdprManager;
  // The rating system needs its config, so the root makes it on creation.
  std::function<std::unique_ptr<IRatingSystem>(const RatingSystemConfig&)> makeRatingSystem;
  std::unique_ptr<IRatingSystem> ratingSystem;
};

}  // namespace Quillmoor::TransportLayer
