#pragma once
// The Development set: every adapter without an outside service. Headless
// and in tests it behaves exactly as specified for it; the window attaches
// the desktop's ad player and event log.
#include <cstdint>

#include "TransportLayer/ServiceSet.h"

namespace packages::sdk {
class AdPlayer;
class EventLog;
}  // namespace packages::sdk

namespace Quillmoor::TransportLayer::Development {

struct DevelopmentOptions {
  uint64_t adSeed = 0xad;                     // the ad draws' own numbers
  packages::sdk::AdPlayer* adPlayer = nullptr;  // readiness and results from the player
  packages::sdk::EventLog* eventLog = nullptr;  // analytics calls written out
};

ServiceSet MakeDevelopmentSet(const DevelopmentOptions& options = {});

}  // namespace Quillmoor::TransportLayer::Development
