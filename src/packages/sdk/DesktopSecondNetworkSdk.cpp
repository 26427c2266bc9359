/*
 * Runs each placement through a cycle of waiting, load result, show and reload, driven by the
 * clock. Initialize only sets a start time; Settle, called from Pump, completes the start, settles
 * loads that are due and restarts expired ones. State changes and show completions go into one
 * queue, which Pump raises in the order they were queued. Without regular pumps nothing starts or
 * loads, and no handler is called.
 */
#include "packages/sdk/DesktopSecondNetworkSdk.h"

#include <fmt/format.h>

#include "packages/sdk/AdDraws.h"

namespace packages::sdk {

DesktopSecondNetworkSdk::DesktopSecondNetworkSdk(AdPlayer* player, std::function<double()> clock,
                                                 std::string interstitialPlacement, std::string rewardedPlacement,
                                                 uint64_t seed)
    : player_(player), clock_(std::move(clock)), random_(seed) {
  // The list is filled only here, so references and pointers to its elements stay valid for the
  // life of the object.
  placements_.push_back({std::move(interstitialPlacement), AdFormat::Interstitial});
  placements_.push_back({std::move(rewardedPlacement), AdFormat::Rewarded});
}

// An empty id never matches, even if a placement was set up with an empty name.
DesktopSecondNetworkSdk::Placement* DesktopSecondNetworkSdk::Find(std::string_view id) {
  for (Placement& p : placements_)
    if (!id.empty() && p.id == id) return &p;
  return nullptr;
}

SdkStatus DesktopSecondNetworkSdk::Initialize(std::string_view gameId, bool) {
  if (!behaviour.supported) return SdkStatus::Fail("not supported on this desktop");
  if (gameId.empty()) return SdkStatus::Fail("no game id");
  // Both flags are checked because the start has two stages: `starting_` covers the wait until
  // `initAt_`, `initialized_` the time after it. A second call would otherwise move the start
  // time.
  if (starting_ || initialized_) return SdkStatus::Fail("already started");
  starting_ = true;
  initAt_ = clock_() + behaviour.initSeconds;
  return SdkStatus::Ok();
}

// The expiry is compared with the clock here because the stored state changes only in Settle:
// between pumps an ad can still be marked Ready after its time has passed.
bool DesktopSecondNetworkSdk::IsReady(std::string_view id) {
  const Placement* p = Find(id);
  return initialized_ && p && !p->showing && p->state == PlacementState::Ready && p->expireAt > clock_();
}

void DesktopSecondNetworkSdk::SetState(Placement& p, PlacementState state) {
  // Setting the same state again queues nothing, so the handler hears only real changes.
  if (p.state == state) return;
  p.state = state;
  // The id and the new state are copied, so the handler gets the state as it was at this change
  // even if the placement has moved on before the pump.
  queue_.push_back([this, id = p.id, state] {
    if (stateChanged_) stateChanged_(id, state);
  });
}

void DesktopSecondNetworkSdk::StartLoad(Placement& p, double now) {
  const DesktopAdBehaviour& b = BehaviourOf(p);
  p.loadAt = now + DrawBetween(random_, b.loadMin, b.loadMax);
  SetState(p, PlacementState::Waiting);
}

SdkStatus DesktopSecondNetworkSdk::Show(std::string_view id, Completion done) {
  // This check must come first: IsReady is false for an unknown id, which is what makes
  // dereferencing Find below valid.
  if (!IsReady(id)) return SdkStatus::Fail(fmt::format("placement {0} is not ready", id));
  if (!player_) return SdkStatus::Fail("no ad player");
  if (player_->IsShowing()) return SdkStatus::Fail("another ad is showing");
  Placement& p = *Find(id);
  // Keeps Settle away from this placement and makes IsReady false until `finish` clears it, so no
  // load runs during the show.
  p.showing = true;
  SetState(p, PlacementState::Waiting);
  const DesktopAdBehaviour& b = BehaviourOf(p);
  const std::string placement = p.id;
  // The completion is queued like every callback; the placement loads its
  // next ad once the show is over.
  auto finish = [this, placement, done = std::move(done)](ShowCompletion c) {
    if (Placement* shown = Find(placement)) {
      shown->showing = false;
      StartLoad(*shown, clock_());
    }
    queue_.push_back([done, c] {
      if (done) done(c);
    });
  };
  // A failed play is still an accepted call: Show returns Ok and the failure arrives through the
  // completion. When the viewer is set to fail, no random number is drawn, so the seeded sequence
  // does not advance here.
  if (player_->viewer == AdViewer::Fail || DrawChance(random_, b.showFailRate)) {
    finish(ShowCompletion::Failed);
    return SdkStatus::Ok();
  }
  const bool rewarded = p.format == AdFormat::Rewarded;
  const std::string title =
      fmt::format("{0} - {1} - {2}", rewarded ? "Rewarded" : "Interstitial", kNetworkName, placement);
  player_->Present(p.format, title, rewarded ? b.rewardSeconds : b.closeAfterSeconds,
                   [finish, rewarded](AdPlayerOutcome o) {
                     // An interstitial closes only once its countdown ended: seen to the end.
                     finish(o == AdPlayerOutcome::Failed                   ? ShowCompletion::Failed
                            : o == AdPlayerOutcome::Watched || !rewarded ? ShowCompletion::Finished
                                                                         : ShowCompletion::Skipped);
                   });
  return SdkStatus::Ok();
}

void DesktopSecondNetworkSdk::Settle(double now) {
  if (starting_ && now >= initAt_) {
    // The start completes once; every placement then gets its own first load time, counted from
    // this pump rather than from `initAt_`.
    starting_ = false;
    initialized_ = true;
    for (Placement& p : placements_) StartLoad(p, now);
  }
  if (!initialized_) return;
  for (Placement& p : placements_) {
    if (p.showing) continue;
    if (p.loadAt >= 0.0 && p.loadAt <= now) {
      p.loadAt = -1.0;
      const DesktopAdBehaviour& b = BehaviourOf(p);
      // The error draw comes first and fill is drawn only if it misses. With errorRate 0.1 and
      // fill 0.8, and draws that hit at their rates, 0.9 × 0.8 = 72% of loads become Ready, 10%
      // fail and 18% get no fill. After a failure StartLoad moves on to Waiting at once, so the
      // handler receives both changes in order.
      if (DrawChance(random_, b.errorRate)) {
        SetState(p, PlacementState::NotAvailable);
        StartLoad(p, now);
      } else if (DrawChance(random_, b.fill)) {
        p.expireAt = now + b.expireSeconds;
        SetState(p, PlacementState::Ready);
      } else {
        SetState(p, PlacementState::NoFill);
        StartLoad(p, now);
      }
    } else if (p.state == PlacementState::Ready && p.expireAt <= now) {
      // The bounds match IsReady: with an expiry of 30, the ad is not ready at 30 and is reloaded
      // by a pump at 30.
      StartLoad(p, now);
    }
  }
}

void DesktopSecondNetworkSdk::Pump() {
  // Settling before the swap lets changes decided in this pump be raised in the same pump.
  Settle(clock_());
  // Callbacks may queue more: raise only those queued before this pump.
  raising_.swap(queue_);
  for (auto& raise : raising_) raise();
  raising_.clear();
}

}  // namespace packages::sdk
