#pragma once
// How the desktop ad network stand-ins behave, per network and format: a
// request settles after a time drawn from [loadMin, loadMax] seconds,
// failing with `errorRate`, else filling with `fill` (a miss is a no-fill);
// a loaded ad expires after `expireSeconds`; a show fails with
// `showFailRate`; an interstitial can be closed after `closeAfterSeconds`,
// a rewarded ad pays after `rewardSeconds`. The second network starts
// `initSeconds` after it is asked to, on a desktop that is `supported`.
// The values live in assets/scene/desktop_ads.json (DesktopAdsFile.h).
namespace packages::sdk {

struct AdPlayerSettings;
struct AdPlayerSettingsNamed;

struct DesktopAdBehaviour {
  double fill = 1.0;
  double loadMin = 0.5, loadMax = 2.0;
  double errorRate = 0.0;
  double showFailRate = 0.0;
  double expireSeconds = 3600.0;
  double closeAfterSeconds = 5.0;  // interstitials
  double rewardSeconds = 15.0;     // rewarded ads
};

struct DesktopNetworkBehaviour {
  DesktopAdBehaviour interstitial, rewarded;
};

struct DesktopSecondNetworkBehaviour : DesktopNetworkBehaviour {
  bool supported = true;
  double initSeconds = 1.0;
};

struct DesktopAds {
  DesktopNetworkBehaviour mediation;
  DesktopSecondNetworkBehaviour secondNetwork;
};

// The developer's --dev-ads switches laid over every network and format:
// `fill` as the fill, `latency` as the whole load time, `error` as the show
// failure rate, `seconds` as both countdowns. Switches not named leave the
// file's values alone.
void ApplyDevAds(const AdPlayerSettings& devAds, const AdPlayerSettingsNamed& named, DesktopAds& ads);

}  // namespace packages::sdk
