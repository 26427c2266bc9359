/*
 * Parses the comma-separated name=value text into a working copy of the caller's settings,
 * checking each part in turn. The copy starts from the values passed in, so unnamed settings keep
 * them. Nothing is written back until every part has passed, so a failure changes only the error
 * text.
 */
#include "packages/sdk/AdPlayerSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace packages::sdk {

bool ParseAdPlayerSettings(std::string_view text, AdPlayerSettings& out, std::string& error,
                           AdPlayerSettingsNamed* named) {
  AdPlayerSettings s = out;
  AdPlayerSettingsNamed n = named ? *named : AdPlayerSettingsNamed{};
  // A trailing comma is accepted because nothing is left after it, but an empty part elsewhere, as
  // in ",fill=1", fails as not name=value. A repeated name takes its last value.
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      error = fmt::format("'{}' is not name=value", part);
      return false;
    }
    const std::string_view name = part.substr(0, eq), value = part.substr(eq + 1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The end check refuses leftovers such as "5s"; from_chars itself accepts "inf" and "nan",
    // hence the finite check.
    if (ec != std::errc{} || end != value.data() + value.size() || !std::isfinite(v)) {
      error = fmt::format("'{}' is not a number", part);
      return false;
    }
    const bool chance = name == "fill" || name == "error";
    const bool time = name == "latency" || name == "seconds";
    if (!chance && !time) {
      error = fmt::format("'{}': the names are fill, latency, error and seconds", name);
      return false;
    }
    if ((chance && (v < 0.0 || v > 1.0)) || (time && (v < 0.0 || v > 600.0))) {
      error = fmt::format("'{}' must be {}", part, chance ? "from 0 to 1" : "from 0 to 600 seconds");
      return false;
    }
    (name == "fill" ? s.fill : name == "error" ? s.error : name == "latency" ? s.latency : s.seconds) = v;
    (name == "fill" ? n.fill : name == "error" ? n.error : name == "latency" ? n.latency : n.seconds) = true;
  }
  out = s;
  if (named) *named = n;
  return true;
}

}  // namespace packages::sdk
