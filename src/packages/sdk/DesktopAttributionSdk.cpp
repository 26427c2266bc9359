/*
 * Writes each tracked event as a single log entry, with its parameters and optional fields
 * flattened into one list. Start must come first, whatever token it carries.
 */
#include "packages/sdk/DesktopAttributionSdk.h"

#include <string>
#include <vector>

#include "packages/sdk/EventLog.h"

namespace packages::sdk {

// Nothing leaves the machine, so a build without a token still logs.
SdkStatus DesktopAttributionSdk::Start(const AttributionStart&) {
  started_ = true;
  return SdkStatus::Ok();
}

SdkStatus DesktopAttributionSdk::TrackEvent(const AttributionSdkEvent& event) {
  // Checked before the log, so an event sent too early fails even in a run that logs nothing.
  if (!started_) return SdkStatus::Fail("the attribution SDK is not started");
  if (!log_) return SdkStatus::Ok();
  std::vector<AnalyticsParameter> parameters;
  // Callback parameters come first, then partner ones, with no mark between them; a key in both
  // appears twice. The views borrow from the event, which outlives the write.
  for (const auto& [k, v] : event.callbackParameters) parameters.push_back({k, std::string_view(v)});
  for (const auto& [k, v] : event.partnerParameters) parameters.push_back({k, std::string_view(v)});
  // A revenue of 0 is still written, since only an absent one is skipped.
  if (event.revenue) parameters.push_back({"revenue", *event.revenue});
  if (!event.currency.empty()) parameters.push_back({"currency", std::string_view(event.currency)});
  if (!event.transactionId.empty()) parameters.push_back({"transactionId", std::string_view(event.transactionId)});
  if (!event.callbackId.empty()) parameters.push_back({"callbackId", std::string_view(event.callbackId)});
  EventLogEntry entry;
  entry.op = "attribution";
  entry.name = event.token;
  entry.parameters = parameters;
  log_->Write(entry);
  return SdkStatus::Ok();
}

}  // namespace packages::sdk
