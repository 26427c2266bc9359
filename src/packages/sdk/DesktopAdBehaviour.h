#pragma once
// How a desktop ad network stand-in behaves for one ad format: a request
// settles after a time drawn from [loadMin, loadMax] seconds, failing with
// `errorRate`, else filling with `fill`; a loaded ad expires after
// `expireSeconds`; a show fails with `showFailRate`; an interstitial can be
// closed after `closeAfterSeconds`, a rewarded ad pays after `rewardSeconds`.
namespace packages::sdk {

struct DesktopAdBehaviour {
  double fill = 1.0;
  double loadMin = 0.5, loadMax = 2.0;
  double errorRate = 0.0;
  double showFailRate = 0.0;
  double expireSeconds = 3600.0;
  double closeAfterSeconds = 5.0;
  double rewardSeconds = 15.0;
};

}  // namespace packages::sdk
