/*
 * Turns analytics calls into event log entries, each with an op for the kind of call and a
 * platform tag for the back-end it stands for. The three classes share no state beyond the log
 * they are given, and a null log makes each call a no-op. Entries are built from borrowed text and
 * written at once, so the locals behind them need to last only until Write returns.
 */
#include "packages/sdk/DesktopAnalyticsBackends.h"

#include <array>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace packages::sdk {
namespace {

constexpr std::array<std::string_view, 1> kDesign{"GameAnalytics"};
constexpr std::array<std::string_view, 1> kParameter{"Firebase"};
constexpr std::array<std::string_view, 1> kApp{"Facebook"};

}  // namespace

// The switch has no default, so a compiler can warn when a new status is not handled; the last
// return serves numbers outside the enum.
std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

void DesktopDesignEventBackend::DesignEvent(std::string_view name) {
  if (log_) log_->Write({.op = "design_event", .name = name, .platforms = kDesign});
}

void DesktopDesignEventBackend::DesignEvent(std::string_view name, float value) {
  if (log_) log_->Write({.op = "design_event", .name = name, .value = value, .platforms = kDesign});
}

// The index is padded to two digits, so 1 gives "custom_dimension_01". That name fills both name
// and target, while the label goes into bucket.
void DesktopDesignEventBackend::SetCustomDimension(int index, std::string_view label) {
  const std::string target = fmt::format("custom_dimension_{:02}", index);
  if (log_) log_->Write({.op = "dimension", .name = target, .platforms = kDesign, .target = target, .bucket = label});
}

void DesktopParameterEventBackend::LogEvent(std::string_view name) {
  if (log_) log_->Write({.op = "parameter_event", .name = name, .platforms = kParameter});
}

void DesktopParameterEventBackend::LogEvent(std::string_view name, std::span<const TypedParameter> parameters) {
  if (!log_) return;
  // Only the member that matches a parameter's kind is read. The new list still borrows names and
  // text from the caller's parameters.
  std::vector<AnalyticsParameter> values;
  values.reserve(parameters.size());
  for (const TypedParameter& p : parameters) {
    switch (p.kind) {
      case TypedParameter::Kind::Text: values.push_back({p.name, p.text}); break;
      case TypedParameter::Kind::Floating: values.push_back({p.name, p.floating}); break;
      case TypedParameter::Kind::Integer: values.push_back({p.name, p.integer}); break;
    }
  }
  log_->Write({.op = "parameter_event", .name = name, .parameters = values, .platforms = kParameter});
}

void DesktopParameterEventBackend::SetUserProperty(std::string_view name, std::string_view value) {
  if (log_) log_->Write({.op = "user_property", .name = name, .platforms = kParameter, .target = name, .bucket = value});
}

void DesktopAppEventBackend::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                         AnalyticsParameters parameters) {
  // An absent number stays absent in the entry, so it can be told from a real 0.
  std::optional<double> value;
  if (valueToSum) value = *valueToSum;
  if (log_) log_->Write({.op = "app_event", .name = name, .value = value, .parameters = parameters, .platforms = kApp});
}

}  // namespace packages::sdk
