#pragma once
// The second ad network's SDK on the desktop. Started, it waits
// `initSeconds`, then loads each of its placements by itself as the
// behaviour says (seeded), reloading after every failure, expiry and show.
// A show plays in the shared ad player overlay under the network's name and
// the placement; its completion is Finished for an ad seen to its end (an
// interstitial can only be closed then), Skipped for a rewarded ad closed
// early, Failed for a play that fails. Every callback waits for Pump().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "packages/sdk/AdPlayer.h"
#include "packages/sdk/DesktopAdBehaviour.h"
#include "packages/sdk/SecondAdNetworkSdk.h"

namespace packages::sdk {

class DesktopSecondNetworkSdk final : public SecondAdNetworkSdk {
 public:
  static constexpr const char* kNetworkName = "Desktop second network";

  // `clock` gives real seconds; `player` may be null (shows then fail at
  // the call). The placements are the network's own set-up, as its
  // dashboard would hold them.
  DesktopSecondNetworkSdk(AdPlayer* player, std::function<double()> clock, std::string interstitialPlacement,
                          std::string rewardedPlacement, uint64_t seed = 0x2d);

  DesktopSecondNetworkBehaviour behaviour;

  bool IsSupported() override { return behaviour.supported; }
  bool IsInitialized() override { return initialized_; }
  SdkStatus Initialize(std::string_view gameId, bool testMode) override;
  void SubscribePlacementStateChanged(PlacementStateChanged handler) override { stateChanged_ = std::move(handler); }
  bool IsReady(std::string_view placementId) override;
  bool HasShowableContent(std::string_view placementId) override { return IsReady(placementId); }
  SdkStatus Show(std::string_view placementId, Completion done) override;
  void Pump() override;

 private:
  struct Placement {
    std::string id;
    AdFormat format;
    PlacementState state = PlacementState::Waiting;
    double loadAt = -1.0;    // a load settles then; below 0: none pending
    double expireAt = 0.0;   // while Ready
    bool showing = false;
  };
  const DesktopAdBehaviour& BehaviourOf(const Placement& p) const {
    return p.format == AdFormat::Rewarded ? behaviour.rewarded : behaviour.interstitial;
  }
  Placement* Find(std::string_view id);
  void StartLoad(Placement& p, double now);
  void SetState(Placement& p, PlacementState state);
  void Settle(double now);

  AdPlayer* player_;
  std::function<double()> clock_;
  engine::Random random_;
  bool starting_ = false, initialized_ = false;
  double initAt_ = 0.0;
  std::vector<Placement> placements_;
  PlacementStateChanged stateChanged_;
  std::vector<std::function<void()>> queue_, raising_;
};

}  // namespace packages::sdk
