#pragma once
// The attribution SDK: started once with the app token, then fed events.
// Nothing comes back from it; failing calls answer a status.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packages/sdk/MediationAdSdk.h"

namespace packages::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Info, Suppress };

struct AttributionStart {
  std::string appToken;  // a secret of the app: never logged
  AttributionEnvironment environment = AttributionEnvironment::Production;
  bool allowSuppressLogLevel = true;
  AttributionLogLevel logLevel = AttributionLogLevel::Suppress;
};

struct AttributionSdkEvent {
  std::string token;
  std::optional<double> revenue;
  std::string currency;
  std::vector<std::pair<std::string, std::string>> callbackParameters, partnerParameters;
  std::string transactionId, callbackId;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void CreateHost() = 0;
  virtual SdkStatus Start(const AttributionStart& start) = 0;
  virtual SdkStatus TrackEvent(const AttributionSdkEvent& event) = 0;
};

}  // namespace packages::sdk
