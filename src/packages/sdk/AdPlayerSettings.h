#pragma once
// How the desktop's test ads behave: a request fills after `latency`
// seconds with chance `fill` (else none), a show fails with chance `error`,
// and an ad runs `seconds` before it may count as watched.
#include <string>
#include <string_view>

namespace packages::sdk {

struct AdPlayerSettings {
  double fill = 1.0;
  double latency = 0.0;
  double error = 0.0;
  double seconds = 5.0;
};

// Reads "fill=P,latency=S,error=P,seconds=S" (any subset, any order).
// Chances are 0..1, times 0..600 seconds. False with a message naming the
// bad part.
bool ParseAdPlayerSettings(std::string_view text, AdPlayerSettings& out, std::string& error);

}  // namespace packages::sdk
