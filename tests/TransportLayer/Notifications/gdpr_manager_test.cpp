// The Production consent adapter over a scripted mediation SDK: a dialog
// that is not loaded is loaded and shown on arrival, a failed load keeps
// the wish for the next good one, statuses arrive by number, and the
// stored flag is set before the SDK hears of a grant or a revocation.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "TransportLayer/Notifications/Production/GDPRManager.h"
#include "engine/core/Locator.h"
#include "engine/services/MemoryPrefs.h"
#include "packages/sdk/FakeMediationAdSdk.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using packages::sdk::FakeMediationAdSdk;
using packages::sdk::MediationConsentCallbacks;
using packages::sdk::MediationConsentStatus;

struct GDPRManagerTest : ::testing::Test {
  engine::MemoryPrefs prefs;
  FakeMediationAdSdk sdk;
  tl::Production::GDPRManager gdpr{sdk};
  std::vector<std::string> events;

  GDPRManagerTest() {
    engine::Locator<engine::Prefs>::Provide(&prefs);
    gdpr.OnConsentDialogLoaded.AddListener([this] { events.push_back("loaded"); });
    gdpr.OnConsentDialogFailed.AddListener([this](const std::string& why) { events.push_back("failed(" + why + ")"); });
    gdpr.OnConsentDialogShown.AddListener([this] { events.push_back("shown"); });
    gdpr.OnConsentStatusChanged.AddListener([this](tl::Consent::Status o, tl::Consent::Status n, bool can) {
      events.push_back(fmt::format("changed({},{},{})", static_cast<int>(o), static_cast<int>(n), can));
    });
  }
  ~GDPRManagerTest() override { engine::Locator<engine::Prefs>::Reset(); }
};

TEST_F(GDPRManagerTest, ADialogNotLoadedIsLoadedAndShownOnArrivalEvenAfterAFailedLoad) {
  gdpr.ShowConsentDialog();
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"LoadConsentDialog"});
  EXPECT_TRUE(gdpr.ShowConsentImmediately());

  sdk.QueueConsent(&MediationConsentCallbacks::dialogFailed, std::string("no network"));
  sdk.Pump();
  EXPECT_EQ(events, std::vector<std::string>{"failed(no network)"});
  EXPECT_TRUE(gdpr.ShowConsentImmediately()) << "the next good load still shows it";

  sdk.calls.clear();
  sdk.consentReady = true;
  sdk.QueueConsent(&MediationConsentCallbacks::dialogLoaded);
  sdk.Pump();
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"ShowConsentDialog"});
  EXPECT_FALSE(gdpr.ShowConsentImmediately());
  EXPECT_EQ(events.back(), "loaded");

  // Loaded when asked: shown at once, no load.
  sdk.calls.clear();
  gdpr.ShowConsentDialog();
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"ShowConsentDialog"});
  // A later load that nobody asked to show only reports itself.
  sdk.calls.clear();
  sdk.QueueConsent(&MediationConsentCallbacks::dialogLoaded);
  sdk.Pump();
  EXPECT_TRUE(sdk.calls.empty());
}

TEST_F(GDPRManagerTest, StatusesArriveByNumberAndUnknownNumbersReadAsUnknown) {
  for (int n : {0, 1, 2, 3, 4, 5, -1}) {
    const auto theirs = static_cast<MediationConsentStatus>(n);
    const int ours = n >= 0 && n <= 4 ? n : 0;
    EXPECT_EQ(static_cast<int>(tl::Production::GDPRManager::ToStatus(theirs)), ours) << n;
    sdk.consentStatus = theirs;
    EXPECT_EQ(static_cast<int>(gdpr.GetCurrentConsentStatus()), ours) << n;
  }
  sdk.QueueConsent(&MediationConsentCallbacks::dialogShown);
  sdk.QueueConsent(&MediationConsentCallbacks::statusChanged, MediationConsentStatus::Unknown,
                   MediationConsentStatus::Denied, false);
  sdk.Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "changed(0,1,false)"}));
}

TEST_F(GDPRManagerTest, TheStoredFlagIsSetBeforeTheSdkHearsOfAGrantOrARevocation) {
  std::vector<std::string> seen;
  sdk.onCall = [&](const std::string& call) { seen.push_back(fmt::format("{} with {}", call, prefs.GetInt("TL_GDPR_CONSENT", -1))); };
  gdpr.RevokeConsent();
  gdpr.GrantConsent();
  EXPECT_EQ(seen, (std::vector<std::string>{"RevokeConsent with 0", "GrantConsent with 1"}));
}

TEST_F(GDPRManagerTest, AGoneAdapterIsNoLongerCalledBack) {
  auto adapter = std::make_unique<tl::Production::GDPRManager>(sdk);
  adapter.reset();
  EXPECT_FALSE(sdk.consentCallbacks.dialogLoaded);
}

}  // namespace
