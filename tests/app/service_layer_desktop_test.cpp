// The service layer in the window, with either set: the leaderboard button's
// sign-in and view go to the local game services (pumped each frame), and a
// share lands in the share folder, both in the run's data folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TransportLayer/Analytics/IAnalyticManager.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerSettings.h"
#include "app/ServiceLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/services/MemoryPrefs.h"
#include "packages/sdk/LocalGameServices.h"
#include "packages/sdk/ShareFolder.h"
#include "support/ScratchDir.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

// What a run of the layer needs around it: a log, preferences and a clock
// in place, and a data folder of its own.
struct DesktopRun {
  engine::CaptureSink log;
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  testing_support::ScratchDir data;

  std::unique_ptr<vorple::app::ServiceLayer> Start(const vorple::app::Options& options, std::string& error) {
    return vorple::app::ServiceLayer::Start(options, std::string(VORPLE_SOURCE_DIR) + "/assets", data.Path(), error);
  }
};

TEST(ServiceLayerOnTheDesktop, EitherSetSignsInToTheLocalServicesAndSharesToTheFolder) {
  for (const char* services : {"development", "production"}) {
    SCOPED_TRACE(services);
    DesktopRun run;
    const testing_support::ScratchDir& data = run.data;
    vorple::app::Options options;
    options.services = services;
    std::string error;
    auto layer = run.Start(options, error);
    ASSERT_TRUE(layer) << error;
    {
      engine::Scene scene(1);
      layer->AddTo(scene, true);
      layer->PumpSdks();  // as the frame driver does before each step
      scene.Step(1.0f / 60);
      ASSERT_TRUE(layer->GameServices() && layer->Share());
      EXPECT_EQ(engine::Locator<packages::sdk::LocalGameServices>::Get(), layer->GameServices());

      int views = 0;
      layer->GameServices()->OnShowRequested.AddListener([&] { ++views; });
      tl::TransportLayer::SocialPlatformManager->ShowLeaderboards();
      layer->PumpSdks();  // as the frame driver does before each step
      scene.Step(1.0f / 60);  // the sign-in completes with the next frame
      EXPECT_EQ(views, 1);
      EXPECT_TRUE(tl::TransportLayer::SocialPlatformManager->IsAuthenticated());
      tl::TransportLayer::SocialPlatformManager->ReportScore(33, "kills");
      layer->PumpSdks();  // as the frame driver does before each step
      scene.Step(1.0f / 60);
      EXPECT_EQ(layer->GameServices()->Board("kills").size(), 1u);

      tl::TransportLayer::ShareMediaManager->NativeShare(
          "Share...", "Join", std::make_shared<engine::Image>(8, 10, engine::Pixel{200, 30, 30, 255}));
      EXPECT_TRUE(layer->Share()->LastResult().saved) << layer->Share()->LastResult().error;
      EXPECT_EQ(std::filesystem::path(layer->Share()->LastResult().path).parent_path(), data.Path() / "share");
    }
    layer->Remove();
    EXPECT_EQ(engine::Locator<packages::sdk::LocalGameServices>::Get(), nullptr);
    tl::TransportLayerSettings::Reset();
  }
}

// The Production set's analytics go through the desktop back-ends into the
// event log, each call tagged with the back-end that would have taken it.
TEST(ServiceLayerOnTheDesktop, ProductionAnalyticsReachTheEventLogThroughTheirBackEnds) {
  DesktopRun run;
  const testing_support::ScratchDir& data = run.data;
  vorple::app::Options options;
  options.services = "production";
  options.events = (data.Path() / "events.jsonl").string();
  std::string error;
  auto layer = run.Start(options, error);
  ASSERT_TRUE(layer) << error;
  {
    engine::Scene scene(1);
    layer->AddTo(scene, true);
    tl::IAnalyticManager& analytics = *tl::TransportLayer::AnalyticManager;
    analytics.SendEvent("BeforeConsent", std::array{tl::AnalyticPlatform::GameAnalytics});
    analytics.Initialize();
    analytics.EnableAnalytics();
    analytics.SendEvent("AfterConsent", std::array{tl::AnalyticPlatform::GameAnalytics, tl::AnalyticPlatform::Firebase});
  }
  layer->Remove();
  tl::TransportLayerSettings::Reset();

  std::ifstream in(data.Path() / "events.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("BeforeConsent"), std::string::npos) << all;
  const auto design = all.find(R"("op":"design_event","name":"AfterConsent")");
  const auto parameter = all.find(R"("op":"parameter_event","name":"AfterConsent")");
  EXPECT_NE(design, std::string::npos) << all;
  EXPECT_NE(parameter, std::string::npos) << all;
}

}  // namespace
