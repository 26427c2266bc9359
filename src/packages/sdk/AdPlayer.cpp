/*
 * Simulates loading and showing ads, with seeded draws deciding whether a load fills and whether a
 * show fails. Request starts a load in the format's slot, Update runs its wait down and draws the
 * result, and Show uses up the loaded ad and hands over to Present. Present is also the direct way
 * in for ads that have no slot here. While an ad is up, Update counts it down and listens for a
 * close, and Close passes through Finish, which gives the keys back and calls the stored callback.
 */
#include "packages/sdk/AdPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/AdDraws.h"
#include "packages/sdk/OverlayShade.h"

namespace packages::sdk {
namespace {

using engine::ui::RectLayout;

}  // namespace

void AdPlayer::Awake() {
  engine::Scene& scene = GetScene();
  panel_ = &CreateOverlayShade(scene, "TestAd", Object());
  engine::ui::CreateText(scene, "Title", panel_, RectLayout::At({0.5f, 0.5f}, {0, 160}, {1200, 140}), "Test ad", 110);
  placement_ = &engine::ui::CreateText(scene, "Placement", panel_, RectLayout::At({0.5f, 0.5f}, {0, 40}, {1400, 70}),
                                       "", 48, engine::ui::TextAnchor::MiddleCenter, {0.75f, 0.8f, 0.9f, 1});
  countdown_ = &engine::ui::CreateText(scene, "Countdown", panel_, RectLayout::At({0.5f, 0.5f}, {0, -60}, {1400, 70}),
                                       "", 48);
  hint_ = &engine::ui::CreateText(scene, "Hint", panel_, RectLayout::At({0.5f, 0}, {0, 80}, {1400, 60}), "", 34,
                                  engine::ui::TextAnchor::MiddleCenter, {0.6f, 0.6f, 0.65f, 1});
  close_ = &engine::ui::CreateButton(scene, "Close", panel_, RectLayout::At({1, 1}, {-40, -40}, {300, 96}), {}, "Close",
                                     40, engine::Color::Black());
  close_->onClick.AddListener([this] { Close(); });
  closeLabel_ = close_->Object().GetComponentInChildren<engine::ui::Text>(true);
  panel_->SetActive(false);
}

void AdPlayer::Request(AdFormat format) {
  Slot& s = slot(format);
  if (s.ready || s.loading) return;
  // Without latency the fill is drawn here, so IsReady can be true as soon as Request returns.
  // Otherwise Update draws it when the wait ends. A load that does not fill leaves the slot empty,
  // and a new Request may try again.
  if (settings.latency <= 0.0) {
    s.ready = DrawChance(random_, settings.fill);
    return;
  }
  s.loading = true;
  s.wait = settings.latency;
}

// Only the slots are cleared: an ad on screen and the position in the random sequence stay as they
// are.
void AdPlayer::Reset() { slots_ = {}; }

void AdPlayer::Show(AdFormat format, std::string placement, Done done) {
  Slot& s = slot(format);
  // The order matters for the seed: the error draw is made only when no ad is up and one is
  // loaded, so a refused show takes no number from the sequence.
  if (showing_ || !s.ready || DrawChance(random_, settings.error)) {
    // A show that fails by chance uses up its ad, while one refused because another ad is up keeps
    // its ad for later.
    if (!showing_) s.ready = false;
    if (done) done(AdPlayerOutcome::Failed);
    return;
  }
  // Emptied before Present, so the ad is spent even if the viewer refuses it, and the callback can
  // already Request the next one.
  s.ready = false;
  Present(format,
          fmt::format("{} - {}", format == AdFormat::Rewarded ? "Rewarded" : "Interstitial",
                      placement.empty() ? std::string("no placement") : placement),
          settings.seconds, std::move(done));
}

void AdPlayer::Present(AdFormat format, std::string title, double seconds, Done done) {
  if (RefusesShows()) {
    if (done) done(AdPlayerOutcome::Failed);
    return;
  }
  showing_ = true;
  format_ = format;
  secondsLeft_ = seconds;
  done_ = std::move(done);
  if (placement_) placement_->text = std::move(title);
  if (panel_) {
    panel_->SetActive(true);
    panel_->SetAsLastSibling();
  }
  // The ad takes the keys while it is up: no snake steers beneath it.
  if (engine::Input* in = In()) in->CaptureKeys(this);
  // Fills in the texts and the button state now, so the panel does not show the previous ad's
  // until the next Update.
  Refresh();
}

engine::Input* AdPlayer::In() const { return input ? input : engine::Locator<engine::Input>::Get(); }

bool AdPlayer::CanClose() const { return showing_ && (format_ == AdFormat::Rewarded || secondsLeft_ <= 0.0); }

void AdPlayer::Close() {
  if (!CanClose()) return;
  // A rewarded ad closed with 3 seconds left ends as Closed, and at 0 as Watched.
  Finish(format_ == AdFormat::Rewarded && secondsLeft_ <= 0.0 ? AdPlayerOutcome::Watched : AdPlayerOutcome::Closed);
}

void AdPlayer::Finish(AdPlayerOutcome outcome) {
  showing_ = false;
  if (engine::Input* in = In()) in->ReleaseKeys(this);
  if (panel_) panel_->SetActive(false);
  // The callback is moved out and the state cleared before the call, so it may start another show
  // from inside without that show's callback being overwritten.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(outcome);
}

void AdPlayer::Refresh() {
  // Rounded up, so 0.2 seconds left reads "1 s" and the countdown never shows "0 s".
  if (countdown_)
    countdown_->text = secondsLeft_ > 0.0 ? fmt::format("{} s", static_cast<int>(std::ceil(secondsLeft_)))
                                          : std::string(format_ == AdFormat::Rewarded ? "Reward earned" : "Ad over");
  if (close_) close_->interactable = CanClose();
  if (hint_)
    hint_->text = !CanClose() ? "The ad can be closed when the countdown ends"
                  : secondsLeft_ > 0.0 ? "Esc or Enter skips the ad (no reward)"
                                       : "Esc or Enter closes the ad";
  if (closeLabel_)
    closeLabel_->text = format_ == AdFormat::Rewarded && secondsLeft_ > 0.0 ? "Skip" : "Close";
}

void AdPlayer::Update() {
  // Zero while the scene is not playing, which holds both the loads and the countdown.
  const double dt = Object().GetScene().Playing() ? GetTime().UnscaledDeltaTime() : 0.0;
  for (Slot& s : slots_) {
    if (!s.loading) continue;
    s.wait -= dt;
    if (s.wait > 0.0) continue;
    s.loading = false;
    s.ready = DrawChance(random_, settings.fill);
  }
  if (!showing_) return;
  if (secondsLeft_ > 0.0) secondsLeft_ = std::max(0.0, secondsLeft_ - dt);
  Refresh();
  // A stand-in viewer: watching ends with the countdown, skipping at the
  // first moment the ad can be closed.
  if ((viewer == AdViewer::Watch && secondsLeft_ <= 0.0) || (viewer == AdViewer::Skip && CanClose())) {
    // The callback run by Close may have put up a new ad. Returning here keeps this frame's key
    // press from closing that one as well.
    Close();
    return;
  }
  const engine::Input* in = In();
  if (in && (in->GetKeyDownAs(this, engine::Key::Escape) || in->GetKeyDownAs(this, engine::Key::Enter) ||
             in->GetKeyDownAs(this, engine::Key::Space) ||
             in->GetGamepadButtonDownAs(this, engine::GamepadButton::A) ||
             in->GetGamepadButtonDownAs(this, engine::GamepadButton::B)))
    Close();
}

void AdPlayer::OnDestroy() {
  // Destruction in the middle of a show bypasses Finish, so the key capture taken in Present is
  // released here.
  if (engine::Input* in = In()) in->ReleaseKeys(this);
}

}  // namespace packages::sdk
