/*
 * Binds the service adapters to the scene's lifetime. Install copies the set's pointers into the
 * static members; Awake then applies the scene's settings and adds the listeners, and Start
 * initializes the adapters, so events they raise while starting are already heard. After that the
 * handlers pass consent, remote settings and session changes from one adapter to the others.
 * Unsubscribe removes the listeners when the root is destroyed. Install must come before Awake,
 * which otherwise leaves the layer off.
 */
#include "TransportLayer/TransportLayer.h"

#include <exception>

#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayerLogger.h"
#include "engine/core/LeftBehind.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RemoteSettings.h"

namespace Quillmoor::TransportLayer {
namespace {

// A first-frame step whose adapter refuses (throws) is reported by name and
// the steps after it still run: one bad setting must not cost the session
// count, the ad set-up or the game services.
template <class F>
void RunStep(const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error("TransportLayer -> {} failed: {}", step, e.what());
  } catch (...) {
    engine::Log::Error("TransportLayer -> {} failed", step);
  }
}

// A set left installed after a test would point the next one at adapters
// that are gone.
const bool kWatched = [] {
  engine::LeftBehind::Watch(
      [] {
        // The two pointers are tested as well because they are public and can be set without
        // Install.
        const bool left = TransportLayer::Installed() || TransportLayer::AdManager || TransportLayer::AnalyticManager;
        return left ? std::string("a service set still installed in TransportLayer (call TransportLayer::Uninstall)")
                    : std::string();
      },
      [] { TransportLayer::Uninstall(); });
  return true;
}();

}  // namespace

// Copies raw pointers and takes no ownership, so the set must outlive its installation.
void TransportLayer::Install(ServiceSet& set) {
  installed_ = &set;
  AdManager = set.adManager.get();
  AnalyticManager = set.analyticManager.get();
  CrossPromotionManager = set.crossPromotionManager.get();
  NotificationManager = set.notificationManager.get();
  AppTrackingManager = set.appTrackingManager.get();
  SocialPlatformManager = set.socialPlatformManager.get();
  ShareMediaManager = set.shareMediaManager.get();
  NativeStore = set.nativeStore.get();
  RemoteSettingsManager = set.remoteSettingsManager.get();
  GDPRManager = set.gdprManager.get();
  RatingSystem = set.ratingSystem.get();
}

// Drops the pointers without destroying the adapters, which the set still owns. The copied ad
// configs and the store event's listeners go too, so nothing of them reaches the next
// installation.
void TransportLayer::Uninstall() {
  installed_ = nullptr;
  AdManager = nullptr;
  AnalyticManager = nullptr;
  CrossPromotionManager = nullptr;
  NotificationManager = nullptr;
  AppTrackingManager = nullptr;
  SocialPlatformManager = nullptr;
  ShareMediaManager = nullptr;
  NativeStore = nullptr;
  RemoteSettingsManager = nullptr;
  GDPRManager = nullptr;
  RatingSystem = nullptr;
  MoPubAdManagerConfig = {};
  UnityAdsManagerConfig = {};
  AppStoreClosedEvent.RemoveAllListeners();
}

void TransportLayer::InitializeNotificationManager() {
  if (NotificationManager) NotificationManager->Initialize(asset.NotificationManagerConfig);
}

void TransportLayer::AppStoreClosed() {
  if (AppStoreClosedEvent.HasListeners()) AppStoreClosedEvent.Invoke();
}

void TransportLayer::Awake() {
  // A second root stops here, before it can overwrite the shared configs or listen twice.
  if (!RegisterInstance()) return;
  if (!installed_) {
    engine::Log::Error("TransportLayer -> no service set installed; the service layer stays off");
    return;
  }
  Object().SetName("TransportLayer");
  MoPubAdManagerConfig = asset.AndroidMoPubAdManagerConfig;
  UnityAdsManagerConfig = asset.AndroidUnityAdsManagerConfig;

  engine::Scene& scene = GetScene();
  // The runners must exist before Start, which passes them to the ad and cross-promotion adapters.
  auto runner = [&](const char* name) { return &scene.CreateObject(name, &Object()).AddComponent<RoutineRunner>(); };
  _crosspromoRoutineRunner = runner("CrossPromotionRoutineRunner");
  _iapStoreRoutineRunner = runner("StoreRoutineRunner");
  _unityAdsRoutineRunner = runner("UnityAdsRoutineRunner");
  _mopubRoutineRunner = runner("MoPubRoutineRunner");

  remote_ = engine::Locator<engine::RemoteSettings>::Get();
  if (RemoteSettingsManager) {
    // The passphrase and the target record are set before any encrypted text is handed over. The
    // bound record is the one PushAdParameters reads.
    RemoteSettingsManager->SetPassphrase(asset.RemoteSettingsConfig.passphrase);
    RemoteSettingsManager->BindParameters(&asset.AdManagerParametersConfig);
    const std::string& key = asset.RemoteSettingsConfig.remoteSettingsKey;
    std::string value;
    // With no remote store, no such key or an empty value, the asset's default text is used.
    if (remote_ && remote_->HasKey(key)) value = remote_->GetString(key);
    RemoteSettingsManager->EncryptedString(value.empty() ? asset.RemoteSettingsConfig.defaultSettings : value);
  }

  if (installed_->makeRatingSystem) {
    // Built here because it needs the scene's config. The set owns the new object, so the pointer
    // taken by Install has to be refreshed.
    installed_->ratingSystem = installed_->makeRatingSystem(asset.RatingSystemConfig);
    RatingSystem = installed_->ratingSystem.get();
  }
  AppTrackingManager->Initialize(asset.AppTrackingManagerConfig);

  if (remote_) remoteUpdated_ = remote_->Updated.AddListener([this] { RemoteSettings_Updated(); });
  consentChanged_ = GDPRManager->OnConsentStatusChanged.AddListener(
      [this](Consent::Status o, Consent::Status n, bool can) { GDPRManager_OnConsentStatusChangedEvent(o, n, can); });
  sdkInitialized_ =
      AdManager->OnSdkInitializedEvent.AddListener([this](const std::string& unit) { AdManager_OnSdkInitializedEvent(unit); });
  notificationsReady_ = NotificationManager->OnInitialized.AddListener([this] { NotificationManager_OnInitialized(); });
  SessionCounter::DayCountCalculation();
  sessionChanged_ = SessionCounter::OnSessionCountChanged.AddListener([this] { OnSessionChanged(); });
  subscribed_ = true;
}

void TransportLayer::Start() {
  if (!IsInstance() || !installed_) return;
  RunStep("AdManager.InitializeMoPub", [&] {
    AdManager->InitializeMoPub(_mopubRoutineRunner, MoPubAdManagerConfig, GDPRConsentFlag::Get());
  });
  RunStep("AdManager.InitializeUnityAds", [&] { AdManager->InitializeUnityAds(_unityAdsRoutineRunner, UnityAdsManagerConfig); });
  RunStep("AdManager parameters", [&] { PushAdParameters(); });
  RunStep("CrossPromotionManager.Initialize",
          [&] { CrossPromotionManager->Initialize(_crosspromoRoutineRunner, asset.CrossPromotionConfig); });
  RunStep("SocialPlatformManager.Initialize", [&] { SocialPlatformManager->Initialize(false); });
  RunStep("NotificationManager.SetRequiresUserPrivacyConsent",
          [&] { NotificationManager->SetRequiresUserPrivacyConsent(true); });
  RunStep("SocialPlatformManager.Authenticate", [&] {
    // Authentication is asked for only when this flag is set; OnApplicationPause writes it from
    // the current sign-in state. The result is ignored.
    if (SocialPlatformManager->IsLoggedin()) SocialPlatformManager->Authenticate([](bool) {});
  });
  // Last, because a session change requests a cross-promotion ad and restarts the ad manager,
  // whose set-up steps must have run by then.
  RunStep("SessionCounter start", [&] { SessionCounter::Start(); });
}

// Called in Start and after each remote update, so that values changed in the asset's record are
// passed on to the ad manager.
void TransportLayer::PushAdParameters() {
  const AdManagerParametersConfig& p = asset.AdManagerParametersConfig;
  AdManager->SetInterstitialParameters(p.interstitialRequestWaitIntervals);
  AdManager->SetRewardedVideoParameters(p.rewardedRequestWaitIntervals);
  AdManager->SetUnityAdsStatus(p.unityAdsEnabled);
  AdManager->SetMopubStatus(p.mopubEnabled);
}

void TransportLayer::OnSessionChanged() {
  CrossPromotionManager->RequestAd(SessionCounter::SessionCount());
  AdManager->Restart();
  // If the fetch raises Updated, RemoteSettings_Updated pushes the ad parameters again.
  if (remote_) remote_->ForceUpdate();
}

void TransportLayer::RemoteSettings_Updated() {
  if (RemoteSettingsManager && remote_)
    RemoteSettingsManager->EncryptedString(remote_->GetString(asset.RemoteSettingsConfig.remoteSettingsKey));
  PushAdParameters();
  engine::Log::Info("remote setting from update");
}

// There are three outcomes. If the dialog is due, its answer arrives through the consent event. If
// it is not due and collection is allowed, the handler is called directly with true. Otherwise
// nothing changes.
void TransportLayer::AdManager_OnSdkInitializedEvent(const std::string& /*adUnitId*/) {
  if (GDPRManager->ShouldShowConsentDialog()) {
    GDPRManager->ShowConsentDialog();
    return;
  }
  if (GDPRManager->CanCollectPersonalInfo())
    GDPRManager_OnConsentStatusChangedEvent(Consent::Status::Unknown, Consent::Status::Consented, true);
}

void TransportLayer::GDPRManager_OnConsentStatusChangedEvent(Consent::Status /*oldStatus*/, Consent::Status /*newStatus*/,
                                                             bool canCollectPersonalInfo) {
  // Before the notification manager is ready this is skipped; NotificationManager_OnInitialized
  // passes consent on once it is.
  if (NotificationManager->IsInitialized()) NotificationManager->UserDidProvideConsent(canCollectPersonalInfo);
  if (canCollectPersonalInfo) {
    // Analytics is initialized on the first grant, not at start-up, and later grants only enable
    // it again.
    if (!AnalyticManager->IsInitialized()) AnalyticManager->Initialize();
    AnalyticManager->EnableAnalytics();
    GDPRConsentFlag::Set(true);
  } else {
    AnalyticManager->DisableAnalytics();
    GDPRConsentFlag::Set(false);
  }
}

void TransportLayer::NotificationManager_OnInitialized() {
  if (GDPRManager->ShouldShowConsentDialog())
    NotificationManager->UserDidProvideConsent(GDPRManager->CanCollectPersonalInfo());
  else
    NotificationManager->UserDidProvideConsent(true);
}

void TransportLayer::OnApplicationPause(bool paused) {
  if (!IsInstance() || !installed_) return;
  if (paused) SocialPlatformManager->SetIsLoggedin(SocialPlatformManager->IsAuthenticated());
  SessionCounter::OnApplicationPause(paused);
  AnalyticManager->OnApplicationPause(paused);
}

void TransportLayer::Unsubscribe() {
  // The flag makes a repeated call, or one after an Awake that stopped early, do nothing.
  if (!subscribed_) return;
  subscribed_ = false;
  if (remote_) remote_->Updated.RemoveListener(remoteUpdated_);
  // After Uninstall the adapter pointers are null, so their listeners are left alone; the remote
  // store and the session counter are separate from the set and still need removing.
  if (installed_) {
    GDPRManager->OnConsentStatusChanged.RemoveListener(consentChanged_);
    AdManager->OnSdkInitializedEvent.RemoveListener(sdkInitialized_);
    NotificationManager->OnInitialized.RemoveListener(notificationsReady_);
  }
  SessionCounter::OnSessionCountChanged.RemoveListener(sessionChanged_);
}

void TransportLayer::OnDestroy() {
  if (IsInstance()) Unsubscribe();
}

}  // namespace Quillmoor::TransportLayer
