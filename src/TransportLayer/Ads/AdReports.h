#pragma once
// What every ad network adapter reports: an analytics event named
// "{event}_{network}" to every analytics platform, and an attribution event
// for each ad start. Failures are logged and swallowed.
#include <string_view>

namespace Quillmoor::TransportLayer {

void SendAdAnalyticEvent(std::string_view eventName, std::string_view network);
// `mediation` is the attribution's "mediation" parameter ("mopub", "unity_direct").
void SendAdAttributionEvent(std::string_view eventToken, std::string_view mediation);

}  // namespace Quillmoor::TransportLayer
