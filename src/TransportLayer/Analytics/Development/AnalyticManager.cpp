/*
 * Traces analytics calls and, when an event log is attached, records them there in place of
 * sending them. Calls do nothing before Initialize; after it they are traced even while analytics
 * are disabled, whereas the event log also needs EnableAnalytics. Dimensions pass through two
 * separate lookups: the trace names the nearest bucket, the log the bucket that BucketIndex finds.
 * The platform lists written with each entry are fixed per kind of call, except for flat events,
 * which carry the caller's list.
 */
#include "TransportLayer/Analytics/Development/AnalyticManager.h"

#include <array>
#include <cmath>
#include <string>

#include "TransportLayer/TransportLayerLogger.h"
#include "packages/sdk/EventLog.h"

namespace Quillmoor::TransportLayer::Development {
namespace {

constexpr const char* kLabel = "AnalyticManager";
// These lists mirror the handlers that the Production manager calls for each kind of event, so a
// change of routing there has to be repeated here.
constexpr std::array<std::string_view, 1> kDesign{"GameAnalytics"};
constexpr std::array<std::string_view, 1> kParameter{"Firebase"};
constexpr std::array<std::string_view, 2> kStructured{"Firebase", "Facebook"};

// Of the value types, only bool is refused.
bool Supported(const AnalyticsValue& v) { return !std::holds_alternative<bool>(v); }

std::string PlatformList(std::span<const AnalyticPlatform> platforms) {
  std::string s;
  for (const AnalyticPlatform p : platforms) {
    if (!s.empty()) s += ", ";
    s += ToString(p);
  }
  return s;
}

}  // namespace

void AnalyticManager::SendEvent(std::string_view eventName, std::span<const AnalyticPlatform> platforms) {
  if (!isInitialized) return;
  // The check comes first so that the platform list is not built as a string when tracing is off.
  if (TransportLayerLogger::Enabled())
    TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SendEvent -> eventName : {0} - platforms : {1}",
                                    eventName, PlatformList(platforms));
  if (!Logging()) return;
  std::array<std::string_view, 8> names{};
  size_t n = 0;
  // At most eight names are kept, in list order; further entries are left out of the log line,
  // though the trace above shows them all.
  for (const AnalyticPlatform p : platforms)
    if (n < names.size()) names[n++] = ToString(p);
  log_->Write({.op = "SendEvent", .name = eventName, .platforms = std::span(names.data(), n)});
}

void AnalyticManager::SendEvent(std::string_view eventName, float value) {
  if (!isInitialized) return;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SendEvent -> eventName : {0} - value : {1}", eventName, value);
  if (Logging()) log_->Write({.op = "SendEvent", .name = eventName, .value = value, .platforms = kDesign});
}

void AnalyticManager::SendEvent(std::string_view label, AnalyticsParameters parameters) {
  if (!isInitialized) return;
  // The parameters are checked before anything is written, so one bool among them drops the whole
  // event from both trace and log.
  for (const AnalyticsParameter& p : parameters) {
    if (!Supported(p.value)) {
      TransportLayerLogger::Log(kLabel, "SendEvent - Parameter type must be string, float, double, int, long");
      return;
    }
  }
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SendEvent -> label : {0} - parameters : {1}", label, parameters.size());
  if (Logging()) log_->Write({.op = "SendEvent", .name = label, .parameters = parameters, .platforms = kStructured});
}

void AnalyticManager::SendEvent(std::string_view label, AnalyticsParameters parameters, float value) {
  if (!isInitialized) return;
  // Unlike the overload without a value, a bool here only produces a message naming its key; the
  // event is still traced and logged with the full parameter list.
  for (const AnalyticsParameter& p : parameters)
    if (!Supported(p.value))
      TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SendEvent with Value - Parameter type must be string, float, double, "
                                      "int, long : {}", p.key);
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SendEvent -> label : {0} - parameters : {1} - value : {2}", label,
                                  parameters.size(), value);
  if (Logging())
    log_->Write({.op = "SendEvent", .name = label, .value = value, .parameters = parameters, .platforms = kStructured});
}

void AnalyticManager::TraceDimension(std::string_view label, float value, BucketTable dimension) {
  // The trace names the bucket whose threshold lies nearest the value.
  std::string_view closest;
  double best = INFINITY;
  for (const BucketEntry& e : dimension) {
    const double d = std::fabs(static_cast<double>(e.threshold) - value);
    // The strict comparison keeps the earlier entry on a tie. With thresholds 0 and 10, a value of
    // 8 traces the label of 10, although BucketIndex puts it in the bucket of 0; a value of 5 is
    // equally far from both and traces the label of 0. An empty table leaves the label empty.
    if (d < best) {
      best = d;
      closest = e.label;
    }
  }
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SetCustomDimension -> label : {0} - value : {1} - closestDimension : {2}",
                                  label, value, closest);
}

void AnalyticManager::SetCustomDimension(std::string_view label, float value, BucketTable dimension) {
  if (!isInitialized) return;
  TraceDimension(label, value, dimension);
  if (!Logging()) return;
  const auto i = BucketIndex(dimension, value);
  // A value below the first threshold has no bucket, so it is traced but not logged.
  if (!i) return;
  log_->Write({.op = "SetCustomDimension",
               .name = label,
               .value = value,
               .platforms = kParameter,
               .target = label,
               .bucket = dimension[*i].label});
}

void AnalyticManager::Dimension(int index, float value, BucketTable dimension) {
  if (!isInitialized) return;
  static constexpr std::array<std::string_view, 3> kNames{"CustomDimension01", "CustomDimension02",
                                                          "CustomDimension03"};
  // The index counts from 1 and must be 1 to 3, as the three SetCustomDimension wrappers pass it;
  // index 2 picks the second name.
  const std::string_view target = kNames[static_cast<size_t>(index - 1)];
  TraceDimension(target, value, dimension);
  if (!Logging()) return;
  const auto i = BucketIndex(dimension, value);
  if (!i) return;
  log_->Write({.op = "SetCustomDimension",
               .name = target,
               .value = value,
               .platforms = kDesign,
               .target = target,
               .bucket = dimension[*i].label});
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, int value, std::span<const int> valueList) {
  if (!isInitialized) return;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SetUserProperty -> propertyLabel : {0} - value : {1}", propertyLabel, value);
  if (!Logging()) return;
  const auto i = BucketIndex(valueList, value);
  if (!i) return;
  // The bucket is written as its threshold in text: with the list 1, 5, 10, a value of 7 is logged
  // as "5", while the value field keeps the 7.
  const std::string bucket = std::to_string(valueList[*i]);
  log_->Write({.op = "SetUserProperty",
               .name = propertyLabel,
               .value = value,
               .platforms = kParameter,
               .target = propertyLabel,
               .bucket = bucket});
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
  if (!isInitialized) return;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SetUserProperty -> propertyLabel : {0} - value : {1}", propertyLabel, value);
  // Text values have no buckets, so the value itself is logged as the bucket.
  if (Logging())
    log_->Write({.op = "SetUserProperty", .name = propertyLabel, .platforms = kParameter, .target = propertyLabel,
                 .bucket = value});
}

}  // namespace Quillmoor::TransportLayer::Development
