// Consent from a new install to the next launch: the service root over the
// Production consent and ad adapters on the desktop mediation SDK, with the
// dialog answered by a click; then a second root over the same store file.
#include <gtest/gtest.h>

#include "TransportLayer/Notifications/IGDPRManager.h"
#include "TransportLayer/Production/ProductionSet.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/SqlitePrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/ConsentDialog.h"
#include "packages/sdk/DesktopAttributionSdk.h"
#include "packages/sdk/DesktopMediationAdSdk.h"
#include "packages/sdk/DesktopPushSdk.h"
#include "packages/sdk/FakeMediationAdSdk.h"
#include "packages/sdk/FakeSecondAdNetworkSdk.h"
#include "support/ScratchDir.h"
#include "support/TransportFakes.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
namespace sdk = packages::sdk;

// One app run: a root over the Production set, whose mediation SDK is
// `mediation`, and a store opened from `file`.
struct Launch {
  static constexpr float dt = 1.0f / 60.0f;
  // Members are destroyed in reverse order, so each service declared ahead of its ScopedService is
  // still alive when that registration ends.
  std::unique_ptr<engine::SqlitePrefs> prefs;
  std::unique_ptr<engine::ScopedService<engine::Prefs>> providePrefs;
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  engine::RemoteSettings remote;
  engine::ScopedService<engine::RemoteSettings> provideRemote{&remote};
  engine::Input input;
  sdk::FakeSecondAdNetworkSdk secondNetwork;
  sdk::DesktopAttributionSdk attribution{nullptr};
  sdk::DesktopPushSdk push;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(5);
  tl::ServiceSet set;
  // Borrowed: the fake itself is owned through the service set.
  testing_support::FakeAnalyticManager* analytics = nullptr;

  // The store is opened and provided before the Production set is made, and the set is installed
  // before the root component is added to the scene. The destructor undoes the last two in the
  // opposite order.
  Launch(const std::filesystem::path& file, sdk::MediationAdSdk& mediation) {
    std::string error;
    prefs = engine::SqlitePrefs::Open(file, error);
    // A fatal ASSERT cannot be used in a constructor, so a store that fails to open is reported
    // here and construction goes on.
    EXPECT_TRUE(prefs) << error;
    providePrefs = std::make_unique<engine::ScopedService<engine::Prefs>>(prefs.get());
    input.SetScreenSize(1920, 1080);
    tl::Production::ProductionOptions options;
    options.mediationSdk = &mediation;
    options.attributionSdk = &attribution;
    options.pushSdk = &push;
    options.secondNetworkSdk = &secondNetwork;
    std::string warning;
    set = tl::Production::MakeProductionSet(options, warning);
    auto fake = std::make_unique<testing_support::FakeAnalyticManager>();
    // Taken before the move below, which leaves the unique_ptr empty. The fake replaces the set's
    // analytics so that the test can read its initialized and enabled flags.
    analytics = fake.get();
    set.analyticManager = std::move(fake);
    tl::TransportLayer::Install(set);
    auto& root = scene->CreateObject("root").AddComponent<tl::TransportLayer>();
    root.asset.AndroidMoPubAdManagerConfig.RewardedAdUnits = {{"r", "rew-1"}};
  }
  ~Launch() {
    // Destroyed by hand because members would otherwise outlive this body, and the root has to be
    // gone before its services are uninstalled. The resets then clear static state, so a second
    // Launch in the same process begins like a new app run.
    scene.reset();
    tl::TransportLayer::Uninstall();
    tl::SessionCounter::Reset();
    tl::TransportLayerSettings::Reset();
  }
  // The SDK is pumped before the scene steps, so a callback asked for during a step arrives in the
  // next frame at the earliest.
  void Frames(sdk::MediationAdSdk& mediation, int n) {
    for (int i = 0; i < n; ++i) {
      mediation.Pump();
      input.BeginFrame();
      scene->Step(dt);
    }
  }
};

TEST(ConsentFlow, ANewInstallIsAskedAfterTheMediationStartAndTheAnswerHoldsAtTheNextLaunch) {
  // The stored flag and the npa value are opposites: a denial stores 0 and sends "1", a grant
  // stores 1 and sends "0".
  struct Case {
    bool allow;
    int storedFlag;
    const char* npa;
  } cases[] = {{false, 0, "1"}, {true, 1, "0"}};
  for (const Case& c : cases) {
    testing_support::ScratchDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
      // The SDK reads this variable through the lambda, so the test moves time by adding to it
      // instead of waiting. Both it and the SDK are declared before the Launch and so outlive the
      // adapters that use them.
      double now = 0;
      sdk::DesktopMediationAdSdk mediation(nullptr, [&now] { return now; }, 7);
      Launch first(file, mediation);
      engine::ui::CreateEventSystem(*first.scene, &first.input);
      auto& canvas = engine::ui::CreateCanvas(*first.scene, "Ads");
      auto& dialog = canvas.Object().AddComponent<sdk::ConsentDialog>();
      dialog.input = &first.input;
      mediation.consent.dialog = &dialog;

      first.Frames(mediation, 2);  // the first frame starts the SDK, its ready callback comes with the next pump
      EXPECT_FALSE(dialog.IsShowing()) << "not before the dialog has loaded";
      // Exactly the load time is added, so a dialog counts as loaded at the limit itself and not
      // just past it.
      now += mediation.consent.settings.consentLoadSeconds;
      first.Frames(mediation, 2);
      // Fatal, since the click below needs a dialog on screen.
      ASSERT_TRUE(dialog.IsShowing()) << "shown on arrival";
      EXPECT_FALSE(first.analytics->initialized) << "nothing is collected before the answer";
      EXPECT_TRUE(tl::GDPRConsentFlag::Get()) << "a new install starts with the flag on";

      engine::ui::Button& answer = c.allow ? *dialog.AllowButton() : *dialog.DenyButton();
      // The click lands 10 units inside the button's corner, found from the laid-out rectangle so
      // that no screen position is written into the test.
      const engine::Rect r = answer.Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
      // Press and release both come before the next frame, so a whole click has to register within
      // one.
      first.input.PointerDown(1, {r.x + 10, r.y + 10});
      first.input.PointerUp(1, {r.x + 10, r.y + 10});
      first.Frames(mediation, 2);
      EXPECT_FALSE(dialog.IsShowing());
      // The fallback of -1 tells a flag that was never written from a stored 0.
      EXPECT_EQ(first.prefs->GetInt("TL_GDPR_CONSENT", -1), c.storedFlag) << c.allow;
      EXPECT_EQ(first.analytics->initialized, c.allow);
      EXPECT_EQ(first.analytics->enabled, c.allow);
    }
    // The block above has ended, so the first root is uninstalled and its store closed. What the
    // second root knows of the answer comes from the file.
    sdk::FakeMediationAdSdk next;
    Launch second(file, next);
    second.Frames(next, 1);
    // The whole collection is compared, so npa must be its sole entry.
    EXPECT_EQ(next.lastConfiguration.mediatedNetworkSettings, (sdk::MediationSettings{{"npa", c.npa}})) << c.allow;
  }
}

}  // namespace
