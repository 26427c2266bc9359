/*
 * Forwards two kinds of analytics call to the manager held in TransportLayer::AnalyticManager;
 * while that pointer is null an event is dropped without a trace, so callers need no check of
 * their own.
 */
#include "TransportLayer/Analytics/TL_AnalyticsUtility.h"

#include <array>

#include "TransportLayer/TransportLayer.h"

namespace Quillmoor::TransportLayer {

void TL_AnalyticsUtility::SendEvent(std::string_view eventName) {
  static constexpr std::array<AnalyticPlatform, 3> kAll{AnalyticPlatform::GameAnalytics, AnalyticPlatform::Facebook,
                                                        AnalyticPlatform::Firebase};
  if (IAnalyticManager* m = TransportLayer::AnalyticManager) m->SendEvent(eventName, kAll);
}

void TL_AnalyticsUtility::SendEventWParameters(std::string_view eventName, float value) {
  if (IAnalyticManager* m = TransportLayer::AnalyticManager) m->SendEvent(eventName, value);
}

}  // namespace Quillmoor::TransportLayer
