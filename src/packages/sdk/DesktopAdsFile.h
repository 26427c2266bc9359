#pragma once
// Reads the desktop ad stand-ins' behaviour (assets/scene/desktop_ads.json):
//   {"mediation":     {"interstitial": {...}, "rewarded": {...}},
//    "secondNetwork": {"supported": true, "initSeconds": 1,
//                      "interstitial": {...}, "rewarded": {...}}}
// each format {"fill", "loadSeconds": [min, max], "errorRate",
// "showFailRate", "expireSeconds"} and its countdown: "closeAfterSeconds"
// for interstitials, "rewardSeconds" for rewarded ads. Every field is
// required; chances lie in 0..1, times in 0..600 seconds (expiry up to a
// day, above 0).
#include <string>
#include <string_view>

#include "engine/services/JsonDataFile.h"
#include "packages/sdk/DesktopAdBehaviour.h"

namespace packages::sdk {

inline constexpr const char* kDesktopAdsFile = "scene/desktop_ads.json";

engine::DataFileResult<DesktopAds> ParseDesktopAds(std::string_view text, std::string_view source);
engine::DataFileResult<DesktopAds> LoadDesktopAds(const std::string& path);

}  // namespace packages::sdk
