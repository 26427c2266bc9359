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

// Which settings a text named: the desktop SDKs take over only those (they
// have a file of their own for the rest).
struct AdPlayerSettingsNamed {
  bool fill = false, latency = false, error = false, seconds = false;
};

// Reads "fill=P,latency=S,error=P,seconds=S" (any subset, any order).
// Chances are 0..1, times 0..600 seconds. False with a message naming the
// bad part.
// `named` (optional) hears which were given.
bool ParseAdPlayerSettings(std::string_view text, AdPlayerSettings& out, std::string& error,
                           AdPlayerSettingsNamed* named = nullptr);

}  // namespace packages::sdk
