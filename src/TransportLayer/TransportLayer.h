#pragma once
// The service layer's root: it owns no adapter itself but wires the
// installed set together at start-up, and relays app pause and session
// changes to it.
//
// Install() fills the static members from a set, in the fixed order below,
// before any scene component runs; Uninstall() clears them. A second root
// destroys its own object and leaves the first one's adapters alone.
#include <string>

#include "TransportLayer/ServiceSet.h"
#include "TransportLayer/TransportLayerAsset.h"
#include "engine/core/Singleton.h"

namespace engine {
class RemoteSettings;
}

namespace Quillmoor::TransportLayer {

// An empty component whose only job is to host an adapter's timed routines.
class RoutineRunner : public engine::Component {};

class TransportLayer : public engine::SceneSingleton<TransportLayer> {
 public:
  static inline const std::string version = "1.0.9";

  static inline IAdManager* AdManager = nullptr;
  static inline IAnalyticManager* AnalyticManager = nullptr;
  static inline ICrossPromotionManager* CrossPromotionManager = nullptr;
  static inline INotificationManager* NotificationManager = nullptr;
  static inline IAppTrackingManager* AppTrackingManager = nullptr;
  static inline ISocialPlatformManager* SocialPlatformManager = nullptr;
  static inline IShareMediaManager* ShareMediaManager = nullptr;
  static inline INativeStore* NativeStore = nullptr;
  static inline ::Quillmoor::TransportLayer::RemoteSettingsManager* RemoteSettingsManager = nullptr;
  static inline IGDPRManager* GDPRManager = nullptr;
  static inline IRatingSystem* RatingSystem = nullptr;

  // The ad network configs of the running platform, copied on creation.
  static inline ::Quillmoor::TransportLayer::MoPubAdManagerConfig MoPubAdManagerConfig;
  static inline ::Quillmoor::TransportLayer::UnityAdsManagerConfig UnityAdsManagerConfig;

  static inline engine::StaticEvent<> AppStoreClosedEvent{"TransportLayer::AppStoreClosedEvent"};

  // Scene data: the configuration records (assets/scene/TransportLayer.json).
  TransportLayerAsset asset;

  static void Install(ServiceSet& set);
  static void Uninstall();
  static bool Installed() { return installed_ != nullptr; }

  void InitializeNotificationManager();
  void AppStoreClosed();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Handlers (public so the wiring can be followed from outside).
  void OnSessionChanged();
  void RemoteSettings_Updated();
  void AdManager_OnSdkInitializedEvent(const std::string& adUnitId);
  void GDPRManager_OnConsentStatusChangedEvent(Consent::Status oldStatus, Consent::Status newStatus,
                                               bool canCollectPersonalInfo);
  void NotificationManager_OnInitialized();

  RoutineRunner* CrossPromoRunner() const { return _crosspromoRoutineRunner; }
  RoutineRunner* MoPubRunner() const { return _mopubRoutineRunner; }
  RoutineRunner* UnityAdsRunner() const { return _unityAdsRoutineRunner; }

 private:
  void PushAdParameters();
  void Unsubscribe();

  static inline ServiceSet* installed_ = nullptr;

  RoutineRunner* _crosspromoRoutineRunner = nullptr;
  RoutineRunner* _iapStoreRoutineRunner = nullptr;
  RoutineRunner* _unityAdsRoutineRunner = nullptr;
  RoutineRunner* _mopubRoutineRunner = nullptr;

  engine::RemoteSettings* remote_ = nullptr;
  engine::Event<>::Token remoteUpdated_{}, sessionChanged_{}, notificationsReady_{};
  engine::Event<const std::string&>::Token sdkInitialized_{};
  engine::Event<Consent::Status, Consent::Status, bool>::Token consentChanged_{};
  bool subscribed_ = false;
};

}  // namespace Quillmoor::TransportLayer
