/*
 * Builds a run's ad, analytics and platform services in two stages. Start reads the JSON files and
 * switches into plain fields and touches no scene; AddTo then turns those fields into SDK objects,
 * wires them into a service set, installs the set globally and creates the scene objects that
 * carry its configuration. The layer owns the SDK objects, while the set and the Locator work with
 * raw pointers to them, so Remove has to take the global registrations down while the layer is
 * still alive. Between the two, PumpSdks delivers what the SDKs have queued.
 */
#include "app/ServiceLayer.h"

#include <fmt/format.h>

#include "TransportLayer/CrossPromotion/Production/CrossPromotionManager.h"
#include "TransportLayer/Development/DevelopmentSet.h"
#include "TransportLayer/Production/ProductionSet.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerSettings.h"
#include "TransportLayer/TransportLayerUtilityManager.h"
#include "app/DevAdKeys.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RemoteSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/AdPlayer.h"
#include "packages/sdk/ConsentDialog.h"
#include "packages/sdk/DesktopAttributionSdk.h"
#include "packages/sdk/DesktopAdsFile.h"
#include "packages/sdk/DesktopPushSdk.h"
#include "engine/core/Log.h"
#include "packages/sdk/EventLog.h"
#include "packages/sdk/LocalGameServices.h"
#include "packages/sdk/ShareFolder.h"

namespace vorple::app {
namespace {

namespace tl = Quillmoor::TransportLayer;

constexpr const char* kEventLogName = "events.jsonl";
// Above every screen and popup of the game.
constexpr int kAdCanvasOrder = 1000;

// "skip" and "fail" hold with or without a window. An unrecognised word becomes Person in the
// window and Watch elsewhere, so an ad in a windowless run doesn't wait for somebody to answer it.
packages::sdk::AdViewer ViewerOf(const std::string& word, bool desktop) {
  if (word == "skip") return packages::sdk::AdViewer::Skip;
  if (word == "fail") return packages::sdk::AdViewer::Fail;
  if (word == "watch" || !desktop) return packages::sdk::AdViewer::Watch;
  return packages::sdk::AdViewer::Person;
}

}  // namespace

std::unique_ptr<ServiceLayer> ServiceLayer::Start(const Options& options, const std::string& assetsDir,
                                                  const std::filesystem::path& dataFolder, std::string& error) {
  // Loaded first because the choice of set just below reads the loaded instance.
  if (!tl::TransportLayerSettings::Load(assetsDir + "/scene/TransportLayerSettings.json", error)) return nullptr;
  // A services option overrides the settings file, and any word in it other than "production"
  // selects the Development set.
  const bool production =
      options.services.empty() ? tl::TransportLayerSettings::Instance().Production() : options.services == "production";
  tl::TransportLayerAssetResult asset = tl::LoadTransportLayerAsset(assetsDir + "/scene/TransportLayer.json");
  if (!asset.ok) {
    error = asset.error;
    return nullptr;
  }
  // The constructor is private, so std::make_unique can't reach it. An early return from here on
  // destroys a layer that was never installed, and its destructor then changes no global state.
  std::unique_ptr<ServiceLayer> layer(new ServiceLayer());
  layer->asset_ = std::move(asset.asset);
  // Changes this layer's own asset before AddTo tests baseUrl to decide whether the real
  // cross-promotion client is used.
  if (!options.crosspromoUrl.empty()) layer->asset_.CrossPromotionConfig.baseUrl = options.crosspromoUrl;
  // The parser fills adNamed_ along with the settings; ApplyDevAds below takes both, so the switch
  // has to be parsed before the ads file is merged.
  if (!options.devAds.empty() && !packages::sdk::ParseAdPlayerSettings(options.devAds, layer->adSettings_, error, &layer->adNamed_)) {
    error = "--dev-ads: " + error;
    return nullptr;
  }
  // Bad ad-goal settings would skip a goal or send one twice: refused at start.
  auto tracking = tl::LoadTL_AppTrackingConfig(assetsDir + "/" + tl::kTL_AppTrackingConfigFile);
  if (!tracking.settings) {
    error = tracking.error;
    return nullptr;
  }
  layer->trackingConfig_ = std::move(*tracking.settings);
  if (production) {
    // Read for the Production set alone, so a Development run starts even if this file is absent
    // or faulty.
    auto ads = packages::sdk::LoadDesktopAds(assetsDir + "/" + packages::sdk::kDesktopAdsFile);
    if (!ads.settings) {
      error = ads.error;
      return nullptr;
    }
    layer->desktopAds_ = *ads.settings;
    packages::sdk::ApplyDevAds(layer->adSettings_, layer->adNamed_, layer->desktopAds_);
  }
  layer->adViewer_ = options.adViewer;
  layer->seed_ = options.seed;
  layer->dataFolder_ = dataFolder;
  layer->production_ = production;
  // A path given by the option is logged in every mode. The default path in the data folder sets
  // eventsInWindowOnly_, which makes AddTo skip it without a window.
  if (!options.events.empty()) layer->eventsPath_ = options.events;
  else if (!dataFolder.empty()) {
    layer->eventsPath_ = dataFolder / kEventLogName;
    layer->eventsInWindowOnly_ = true;
  }
  // Set after the last check that can fail, so Current() doesn't hand out a layer whose start was
  // refused.
  current_ = layer.get();
  return layer;
}

ServiceLayer::~ServiceLayer() {
  // Runs while the members still exist, so the set is uninstalled before the SDK objects behind it
  // are destroyed.
  Remove();
  // A later Start may have put another layer here; that one stays current.
  if (current_ == this) current_ = nullptr;
}

void ServiceLayer::AddTo(engine::Scene& scene, bool desktop) {
  // A second call has no effect, even with a different scene, until Remove has run.
  if (installed_) return;
  // A RemoteSettings provided by someone else is kept. remote_ then stays null, which tells Remove
  // that the registration isn't ours.
  if (!engine::Locator<engine::RemoteSettings>::Has()) {
    remote_ = std::make_unique<engine::RemoteSettings>();
    engine::Locator<engine::RemoteSettings>::Provide(remote_.get());
  }
  tl::Development::DevelopmentOptions dev;
  // The ad draws have numbers of their own: a seed plays the same match
  // whatever the ads do.
  dev.adSeed = seed_ ^ 0xad5eedull;
  if (!eventsPath_.empty() && (desktop || !eventsInWindowOnly_)) {
    // The callback holds the scene by reference, so the scene must outlive any use of the log's
    // frame counter.
    events_ = std::make_unique<packages::sdk::EventLog>([&scene] { return scene.GetTime().FrameCount(); });
    // If the file can't be opened, dev.eventLog keeps its default and the services still start.
    if (events_->Open(eventsPath_)) dev.eventLog = events_.get();
  }
  // The Production set's desktop SDKs show their ads in the player in every
  // mode; the Development set uses it only where someone can watch.
  engine::SceneObject* adCanvas = nullptr;
  if (desktop || production_) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "TestAdCanvas");
    canvas.sortingOrder = kAdCanvasOrder;
    // The player is a component on a scene object. player_ merely borrows it, and Remove clears
    // the pointer.
    player_ = &canvas.Object().AddComponent<packages::sdk::AdPlayer>(dev.adSeed);
    player_->settings = adSettings_;
    player_->viewer = ViewerOf(adViewer_, desktop);
    // Without a window adCanvas stays null, so a Production run there has a player but no consent
    // dialog.
    if (desktop) {
      adCanvas = &canvas.Object();
      dev.adPlayer = player_;
      canvas.Object().AddComponent<DevAdKeys>();
    }
    // Needs both a window and a data folder. Otherwise games_ and share_ stay null, and the
    // Production options below receive null pointers.
    if (desktop && !dataFolder_.empty()) {
      games_ = std::make_unique<packages::sdk::LocalGameServices>(dataFolder_, [&scene] { return scene.GetTime().RealTime(); });
      share_ = std::make_unique<packages::sdk::ShareFolder>(dataFolder_);
      // The leaderboard and achievements panels and the screenshot screen's status line find them here.
      engine::Locator<packages::sdk::LocalGameServices>::Provide(games_.get());
      engine::Locator<packages::sdk::ShareFolder>::Provide(share_.get());
    }
  }
  const packages::sdk::ShareActivity activity{&scene};
  // With a cross-promotion server set (the build's or --crosspromo-url) the
  // promotion button is fed by the real client, whichever set runs.
  const bool crossPromotionServer = !asset_.CrossPromotionConfig.baseUrl.empty();
  if (production_) {
    const uint64_t seed = dev.adSeed;
    auto clock = [&scene] { return scene.GetTime().RealTime(); };
    // The ad seed is mixed with a different constant for each network, so their draws differ yet
    // repeat for the same run seed. Run seed 1 gives ad seed 0xad5eec, then 0xaeb3f6 here and
    // 0xad5ec1 for the second network.
    mediationSdk_ = std::make_unique<packages::sdk::DesktopMediationAdSdk>(player_, clock, seed ^ 0x3ed1aull);
    mediationSdk_->interstitial = desktopAds_.mediation.interstitial;
    mediationSdk_->rewarded = desktopAds_.mediation.rewarded;
    // The consent dialog shares the ads' overlay canvas, over every screen.
    if (adCanvas) mediationSdk_->consent.dialog = &adCanvas->AddComponent<packages::sdk::ConsentDialog>();
    const tl::UnityAdsManagerConfig& placements = asset_.AndroidUnityAdsManagerConfig;
    secondNetworkSdk_ = std::make_unique<packages::sdk::DesktopSecondNetworkSdk>(
        player_, clock, placements.interstitialPlacement, placements.rewardedPlacement, seed ^ 0x2dull);
    secondNetworkSdk_->behaviour = desktopAds_.secondNetwork;
    pushSdk_ = std::make_unique<packages::sdk::DesktopPushSdk>();
    tl::Production::ProductionOptions production;
    // Copies dev, so its seed, event log and player must be filled in before this point.
    production.development = dev;
    production.mediationSdk = mediationSdk_.get();
    production.secondNetworkSdk = secondNetworkSdk_.get();
    attributionSdk_ = std::make_unique<packages::sdk::DesktopAttributionSdk>(dev.eventLog);
    production.attributionSdk = attributionSdk_.get();
    production.pushSdk = pushSdk_.get();
    designEvents_ = std::make_unique<packages::sdk::DesktopDesignEventBackend>(dev.eventLog);
    parameterEvents_ = std::make_unique<packages::sdk::DesktopParameterEventBackend>(dev.eventLog);
    appEvents_ = std::make_unique<packages::sdk::DesktopAppEventBackend>(dev.eventLog);
    production.designEvents = designEvents_.get();
    production.parameterEvents = parameterEvents_.get();
    production.appEvents = appEvents_.get();
    production.gameServices = games_.get();
    production.sharePlugin = share_.get();
    production.shareActivity = activity;
    production.crossPromotionServer = crossPromotionServer;
    std::string warning;
    set_ = tl::Production::MakeProductionSet(production, warning);
    // A warning is logged and the returned set is installed all the same.
    if (!warning.empty()) engine::Log::Warning("{}", warning);
  } else {
    set_ = tl::Development::MakeDevelopmentSet(dev);
    // On the desktop a share saves a picture and the leaderboard button
    // opens the boards, whichever set runs.
    if (games_) tl::Production::AttachPlatformServices(set_, games_.get(), share_.get(), activity);
    if (crossPromotionServer) set_.crossPromotionManager = std::make_unique<tl::Production::CrossPromotionManager>();
  }
  tl::TransportLayer::Install(set_);
  installed_ = true;

  engine::SceneObject& root = scene.CreateObject("TransportLayer");
  root.AddComponent<tl::TransportLayer>().asset = asset_;
  scene.CreateObject("TransportLayerUtilityManager").AddComponent<tl::TransportLayerUtilityManager>().TL_AppTrackingConfig =
      trackingConfig_;
}

void ServiceLayer::PumpSdks() {
  if (!installed_) return;
  // Which of these exist depends on the set, the window and the data folder; the game services can
  // be present under either set.
  if (mediationSdk_) mediationSdk_->Pump();
  if (secondNetworkSdk_) secondNetworkSdk_->Pump();
  if (games_) games_->Pump();
}

void ServiceLayer::Remove() {
  // Makes an explicit call followed by the destructor's call harmless, as the second one returns
  // here.
  if (!installed_) return;
  installed_ = false;
  tl::TransportLayer::Uninstall();
  // These two are reset through their types, not through this layer, so destroying the layer
  // wouldn't clear them.
  tl::SessionCounter::Reset();
  tl::TL_AdUtility::Reset();
  // Resets the slot only while it still holds our object; a later provider's registration is left
  // in place.
  if (remote_ && engine::Locator<engine::RemoteSettings>::Get() == remote_.get()) engine::Locator<engine::RemoteSettings>::Reset();
  player_ = nullptr;
  // Compares without a null test: if games_ is null and the slot is empty, the reset acts on an
  // empty slot. The object itself lives until the layer is destroyed.
  if (engine::Locator<packages::sdk::LocalGameServices>::Get() == games_.get()) engine::Locator<packages::sdk::LocalGameServices>::Reset();
  if (engine::Locator<packages::sdk::ShareFolder>::Get() == share_.get()) engine::Locator<packages::sdk::ShareFolder>::Reset();
}

}  // namespace vorple::app
