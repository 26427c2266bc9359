/*
 * Sends ad events through whichever analytics and attribution managers are set at the moment of
 * the call; with none set, the event is dropped after a log line, not kept for later.
 */
#include "TransportLayer/Ads/AdReports.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "TransportLayer/Analytics/IAnalyticManager.h"
#include "TransportLayer/Attribution/IAppTrackingManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer {

void SendAdAnalyticEvent(std::string_view eventName, std::string_view network) {
  static constexpr std::array<AnalyticPlatform, 3> kAll{AnalyticPlatform::GameAnalytics, AnalyticPlatform::Firebase,
                                                        AnalyticPlatform::Facebook};
  try {
    IAnalyticManager* analytics = TransportLayer::AnalyticManager;
    // The throw lands in the catch below, so a missing manager and a send that throws end alike
    // and the caller carries on.
    if (!analytics) throw std::runtime_error("no analytics");
    // Event "AD_INT_SHOW" on network "mopub" goes out as "AD_INT_SHOW_mopub".
    analytics->SendEvent(fmt::format("{0}_{1}", eventName, network), kAll);
  } catch (...) {
    engine::Log::Info("Send Analytic exception - AdManager");
  }
}

void SendAdAttributionEvent(std::string_view eventToken, std::string_view mediation) {
  try {
    IAppTrackingManager* tracking = TransportLayer::AppTrackingManager;
    if (!tracking) throw std::runtime_error("no attribution");
    AppTrackingEvent event{std::string(eventToken)};
    event.addCallbackParameter("mediation", std::string(mediation));
    // The signature carries no network or line item, so both parameters go out as "na".
    event.addCallbackParameter("network", "na");
    event.addCallbackParameter("lineItem", "na");
    tracking->TrackEvent(event);
  } catch (...) {
    engine::Log::Info("Send App Tracking Analytic exception - AdManager");
  }
}

}  // namespace Quillmoor::TransportLayer
