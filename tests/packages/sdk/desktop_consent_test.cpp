// The desktop mediation SDK's consent: when the dialog is due and what may
// be collected, loading with its time and scripted failures, and the dialog
// overlay answered by mouse alone and by keys alone, holding every key
// while it is up.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/ConsentDialog.h"
#include "packages/sdk/DesktopMediationAdSdk.h"

namespace {

using namespace packages::sdk;
using engine::Key;
using Status = MediationConsentStatus;

// Runs the SDK, the input and the dialog's scene together on a clock that moves only when a test
// moves it. Callbacks are written to a list as text, so a test can compare their order and
// arguments in one go.
struct DesktopConsentTest : ::testing::Test {
  static constexpr float dt = 1.0f / 60.0f;
  engine::Scene scene{1};
  engine::Input input;
  engine::MemoryPrefs prefs;
  // The SDK reads this through the lambda it is built with, so it is declared, and thus
  // initialised, before the SDK.
  double now = 0;
  DesktopMediationAdSdk sdk{nullptr, [this] { return now; }, 1};
  ConsentDialog* dialog = nullptr;
  std::vector<std::string> heard;

  DesktopConsentTest() {
    engine::Locator<engine::Prefs>::Provide(&prefs);
    input.SetScreenSize(1920, 1080);
    engine::ui::CreateEventSystem(scene, &input);
    engine::ui::CreateFocusNavigator(scene, &input);
    auto& canvas = engine::ui::CreateCanvas(scene, "Ads");
    dialog = &canvas.Object().AddComponent<ConsentDialog>();
    dialog->input = &input;
    sdk.consent.dialog = dialog;
    MediationConsentCallbacks cb;
    cb.dialogLoaded = [this] { heard.push_back("loaded"); };
    cb.dialogFailed = [this](const std::string& why) { heard.push_back("failed(" + why + ")"); };
    cb.dialogShown = [this] { heard.push_back("shown"); };
    cb.statusChanged = [this](Status o, Status n, bool can) {
      // The statuses are logged as numbers: 0 is Unknown, 1 is Denied, and 4 is the answer that
      // permits collection.
      heard.push_back(fmt::format("changed({},{},{})", static_cast<int>(o), static_cast<int>(n), can));
    };
    sdk.SubscribeConsentEvents(std::move(cb));
    Frame();
  }
  // The locator is global and holds a pointer to this fixture's prefs, so it is cleared while they
  // still exist.
  ~DesktopConsentTest() override { engine::Locator<engine::Prefs>::Reset(); }

  // The pump runs before the scene. An answer given during the step is therefore reported by the
  // next Frame at the earliest, and the tests count on this order.
  void Frame() {
    now += dt;
    sdk.Pump();
    input.BeginFrame();
    scene.Step(dt);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) Frame();
  }
  // The release gets a frame of its own, so pressing the same key twice in a row counts as two
  // presses.
  void Press(Key k) {
    input.KeyDown(k);
    Frame();
    input.KeyUp(k);
    Frame();
  }
  void Click(engine::ui::Button& b) {
    const engine::Rect r = b.Object().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    input.PointerDown(1, {r.x + r.width / 2, r.y + r.height / 2});
    input.PointerUp(1, {r.x + r.width / 2, r.y + r.height / 2});
    Frame();
    Frame();  // the answer's callback waits for the next pump
  }
  // Loads and shows the dialog, one frame on so its keys count.
  void Open() {
    sdk.LoadConsentDialog();
    // The wait follows the current setting, with a tenth of a second to spare, so it holds for
    // tests that change the load time.
    Seconds(sdk.consent.settings.consentLoadSeconds + 0.1);
    ASSERT_TRUE(sdk.IsConsentDialogReady());
    sdk.ShowConsentDialog();
    Frame();
    ASSERT_TRUE(dialog->IsShowing());
    // Drops the "loaded" and "shown" entries, so a test sees only what happens after the dialog is
    // up.
    heard.clear();
  }
};

TEST_F(DesktopConsentTest, TheDialogIsDueWhileTheRulesApplyAndNobodyAnswered) {
  struct Case {
    bool applies;
    int stored;  // -1: nothing stored
    bool shouldShow, canCollect;
  } cases[] = {
      {true, -1, true, false}, {true, 4, false, true},  {true, 1, false, false},
      {true, 2, false, false}, {false, -1, false, true}, {true, 99, true, false},  // a number never written: ask again
  };
  // Each case starts from an empty store, and -1 writes nothing. Any recognised answer stops the
  // dialog, but only 4 allows collection: 1 and 2 are answered and still forbid it. The unknown 99
  // behaves like no answer. Where the rules do not apply, there is no dialog and collection is
  // allowed.
  for (const Case& c : cases) {
    prefs.DeleteAll();
    if (c.stored >= 0) prefs.SetInt(DesktopConsent::kStatusKey, c.stored);
    sdk.consent.settings.gdprApplies = c.applies;
    const std::string at = fmt::format("applies {} stored {}", c.applies, c.stored);
    EXPECT_EQ(sdk.IsGdprApplicable(), std::optional<bool>(c.applies)) << at;
    EXPECT_EQ(sdk.ShouldShowConsentDialog(), c.shouldShow) << at;
    EXPECT_EQ(sdk.CanCollectPersonalInfo(), c.canCollect) << at;
  }
  // The answer is the SDK's own key, never one of the game's.
  prefs.DeleteAll();
  sdk.consent.settings.gdprApplies = true;
  sdk.RevokeConsent();
  EXPECT_EQ(prefs.GetInt(DesktopConsent::kStatusKey, -1), 1);
  EXPECT_FALSE(prefs.HasKey("TL_GDPR_CONSENT"));
  EXPECT_EQ(sdk.CurrentConsentStatus(), Status::Denied);
}

TEST_F(DesktopConsentTest, ALoadTakesItsTimeAScriptedFailureNamesItsReasonAndCallbacksWaitForThePump) {
  sdk.consent.settings.consentLoadSeconds = 2;
  // Only the first load fails; the second one below succeeds without the setting being touched.
  sdk.consent.settings.failLoads = 1;
  sdk.consent.settings.failReason = "offline";
  sdk.LoadConsentDialog();
  Seconds(1.9);
  EXPECT_TRUE(heard.empty());
  Seconds(0.2);
  EXPECT_EQ(heard, std::vector<std::string>{"failed(offline)"});
  EXPECT_FALSE(sdk.IsConsentDialogReady());
  sdk.ShowConsentDialog();  // not loaded: nothing shows
  EXPECT_FALSE(dialog->IsShowing());

  heard.clear();
  sdk.LoadConsentDialog();
  // The clock jumps past the two-second load without a Frame, which separates being due from being
  // reported.
  now += 2.5;  // due, but nothing is raised before the pump
  EXPECT_TRUE(heard.empty());
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(sdk.IsConsentDialogReady());

  // Without a window there is nowhere to show it: the load fails.
  heard.clear();
  // A second SDK on the same clock but with no dialog attached. Frame pumps only the fixture's own
  // SDK, so this one is pumped by hand.
  DesktopMediationAdSdk windowless(nullptr, [this] { return now; }, 2);
  MediationConsentCallbacks cb;
  cb.dialogFailed = [this](const std::string& why) { heard.push_back(why); };
  windowless.SubscribeConsentEvents(std::move(cb));
  windowless.LoadConsentDialog();
  now += 1;
  windowless.Pump();
  EXPECT_EQ(heard, std::vector<std::string>{"no window to show the consent dialog in"});
}

TEST_F(DesktopConsentTest, ByMouseTheDialogHoldsEveryKeyAndOnlyAnAnswerClosesIt) {
  Open();
  sdk.ShowConsentDialog();
  Frame();
  EXPECT_TRUE(heard.empty()) << "a dialog already up is not shown twice";
  input.KeyDown(Key::Escape);
  input.KeyDown(Key::Left);
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Escape)) << "nothing beneath sees a key";
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  input.KeyUp(Key::Escape);
  input.KeyUp(Key::Left);
  Seconds(0.5);
  EXPECT_TRUE(dialog->IsShowing()) << "Escape is no way out";
  EXPECT_EQ(sdk.CurrentConsentStatus(), Status::Unknown);
  // An ad over the dialog takes the keys for its time; they come back after it.
  int ad = 0;
  // The address of a local variable serves merely as the identity of the key holder; the same one
  // must be passed to release the keys.
  input.CaptureKeys(&ad);
  Frame();
  input.ReleaseKeys(&ad);
  // The dialog needs this frame to take the keys back before Escape is tried again.
  Frame();
  input.KeyDown(Key::Escape);
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Escape)) << "held again after the ad";
  input.KeyUp(Key::Escape);

  Click(*dialog->AllowButton());
  EXPECT_FALSE(dialog->IsShowing());
  EXPECT_FALSE(input.KeysCaptured());
  EXPECT_EQ(heard, std::vector<std::string>{"changed(0,4,true)"});
  EXPECT_EQ(prefs.GetInt(DesktopConsent::kStatusKey, -1), 4);
  EXPECT_FALSE(sdk.ShouldShowConsentDialog());
}

// Focus starts on the refusing button, so Enter alone denies. Left or a single Tab moves to the
// allowing one, and a second Tab comes round to the first again.
TEST_F(DesktopConsentTest, ByKeysAloneEitherAnswerIsReached) {
  struct Case {
    std::vector<Key> keys;
    std::string heard;
  } cases[] = {
      {{Key::Enter}, "changed(0,1,false)"},  // a stray Enter gives nothing away
      {{Key::Left, Key::Enter}, "changed(0,4,true)"},
      {{Key::Tab, Key::Space}, "changed(0,4,true)"},
      {{Key::Tab, Key::Tab, Key::Enter}, "changed(0,1,false)"},
  };
  for (const Case& c : cases) {
    // Forgets the previous round's answer, so each change is reported as starting from 0.
    prefs.DeleteAll();
    Open();
    for (Key k : c.keys) Press(k);
    Frame();
    EXPECT_FALSE(dialog->IsShowing()) << c.heard;
    EXPECT_EQ(heard, std::vector<std::string>{c.heard});
  }
}

}  // namespace
