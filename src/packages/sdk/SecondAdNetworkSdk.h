#pragma once
// The second ad network's SDK: it loads its placements by itself; the game
// asks whether one is ready and shows its content. Failing calls answer a
// status; callbacks are queued and raised by Pump(), never inside a call.
#include <functional>
#include <string>
#include <string_view>

#include "packages/sdk/MediationAdSdk.h"

namespace packages::sdk {

enum class PlacementState { Ready, NotAvailable, Disabled, Waiting, NoFill };
enum class ShowCompletion { Failed, Skipped, Finished };

class SecondAdNetworkSdk {
 public:
  using PlacementStateChanged = std::function<void(const std::string& placementId, PlacementState state)>;
  using Completion = std::function<void(ShowCompletion)>;

  virtual ~SecondAdNetworkSdk() = default;

  virtual bool IsSupported() = 0;
  virtual bool IsInitialized() = 0;
  virtual SdkStatus Initialize(std::string_view gameId, bool testMode) = 0;
  virtual void SubscribePlacementStateChanged(PlacementStateChanged handler) = 0;
  virtual bool IsReady(std::string_view placementId) = 0;
  // True when the placement has content that can be shown now.
  virtual bool HasShowableContent(std::string_view placementId) = 0;
  // Shows the placement's content; `done` hears the completion (queued).
  virtual SdkStatus Show(std::string_view placementId, Completion done) = 0;
  virtual void Pump() = 0;
};

}  // namespace packages::sdk
