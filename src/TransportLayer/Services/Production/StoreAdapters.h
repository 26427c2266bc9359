#pragma once
// The store page for rating and the store addresses of promoted apps, both
// opened through the application's checked opener: an address it refuses is
// logged there and nothing opens.
#include "TransportLayer/Services/IServices.h"
#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer::Production {

class RatingSystem final : public IRatingSystem {
 public:
  explicit RatingSystem(RatingSystemConfig config) : ratingSystemConfig(std::move(config)) {}
  void Rate() override { OpenRatePageOfThisApp(); }
  void OpenRatePage() override { OpenRatePageOfThisApp(); }

  RatingSystemConfig ratingSystemConfig;  // the other store's app id; unused here
};

class NativeStore final : public INativeStore {
 public:
  void OpenStore(std::string_view url) override;
};

}  // namespace Quillmoor::TransportLayer::Production
