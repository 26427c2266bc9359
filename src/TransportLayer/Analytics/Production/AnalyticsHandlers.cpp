/*
 * Adapts the manager's calls to each back-end's interface. The design-event handler passes calls
 * straight on. The Firebase handler opens only when its dependency check succeeds, and converts
 * parameters into a fixed array on the stack before logging. The Facebook handler asks its
 * back-end on each send whether it is initialized, and activates the app at startup and on every
 * resume.
 */
#include "TransportLayer/Analytics/Production/AnalyticsHandlers.h"

#include <array>
#include <vector>

#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer::Production {
namespace {

using packages::sdk::AnalyticsParameter;
using packages::sdk::TypedParameter;

// Most events carry a handful of parameters; larger ones are cut rather
// than costing a heap block on every call.
constexpr size_t kMaxParameters = 16;

// One parameter as the back-end takes it. With a value beside them, events
// carry only text and float parameters; without, doubles and whole numbers
// too. False for any other type.
bool ToTyped(const AnalyticsParameter& p, TypedParameter& t, bool textAndFloatOnly) {
  // The name is written before the type is known, so a refused parameter leaves a partly filled
  // slot that the caller must reuse or ignore.
  t.name = p.key;
  if (const auto* s = std::get_if<std::string_view>(&p.value)) {
    t.kind = TypedParameter::Kind::Text;
    t.text = *s;
  } else if (const auto* f = std::get_if<float>(&p.value)) {
    t.kind = TypedParameter::Kind::Floating;
    t.floating = *f;
  } else if (textAndFloatOnly) {
    return false;
  } else if (const auto* d = std::get_if<double>(&p.value)) {
    t.kind = TypedParameter::Kind::Floating;
    t.floating = *d;
  } else if (const auto* i = std::get_if<int>(&p.value)) {
    t.kind = TypedParameter::Kind::Integer;
    t.integer = *i;
  } else if (const auto* l = std::get_if<int64_t>(&p.value)) {
    t.kind = TypedParameter::Kind::Integer;
    t.integer = *l;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void GameAnalyticsHandler::Initialize() {
  backend_.CreateHost();
  backend_.Initialize();
}
void GameAnalyticsHandler::SendEvent(std::string_view eventName) { backend_.DesignEvent(eventName); }
void GameAnalyticsHandler::SendEvent(std::string_view eventName, float value) { backend_.DesignEvent(eventName, value); }
void GameAnalyticsHandler::SetCustomDimension(int index, std::string_view label) {
  backend_.SetCustomDimension(index, label);
}

void FirebaseAnalyticsHandler::Initialize() {
  // The flag stays false until the check answers, and sends made before then are dropped. The
  // callback captures this, so the handler must outlive the check.
  backend_.CheckAndFixDependencies([this](packages::sdk::DependencyStatus status) {
    if (status == packages::sdk::DependencyStatus::Available) {
      _initialized = true;
    } else {
      _initialized = false;
      engine::Log::Warning("Analytics - Could not resolve all Firebase dependencies: {0}",
                           packages::sdk::ToString(status));
    }
  });
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view eventName) {
  if (_initialized) backend_.LogEvent(eventName);
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view label, AnalyticsParameters parameters) {
  std::array<TypedParameter, kMaxParameters> typed{};
  size_t n = 0;
  for (const AnalyticsParameter& p : parameters) {
    // Parameters past the sixteenth are cut and the event is still sent; an event with 20 carries
    // the first 16.
    if (n == typed.size()) break;
    if (!ToTyped(p, typed[n], false)) {
      engine::Log::Error(
          "FirebaseAnalyticsHandler - SendEvent with Value - Parameter type must be string, float, double, int, long");
      // One unsupported type discards the whole event. Conversion runs before the readiness test,
      // so the error is logged even when the back-end is not ready.
      return;
    }
    ++n;
  }
  if (_initialized) backend_.LogEvent(label, std::span<const TypedParameter>(typed.data(), n));
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view label, AnalyticsParameters parameters, float value) {
  // The extra slot is reserved for the value, so it fits even after sixteen parameters.
  std::array<TypedParameter, kMaxParameters + 1> typed{};
  size_t n = 0;
  for (const AnalyticsParameter& p : parameters) {
    if (n == kMaxParameters) break;
    if (!ToTyped(p, typed[n], true)) {
      engine::Log::Warning("Parameter type must be string or float.");
      // Only this parameter is dropped. As n does not advance, the next one overwrites its slot:
      // text, int, float becomes text, float and then the value. Skipped parameters do not count
      // towards the limit.
      continue;
    }
    ++n;
  }
  typed[n++] = {.name = "Value", .kind = TypedParameter::Kind::Floating, .floating = value};
  if (_initialized) backend_.LogEvent(label, std::span<const TypedParameter>(typed.data(), n));
}

void FirebaseAnalyticsHandler::SetUserProperty(std::string_view name, std::string_view value) {
  if (_initialized) backend_.SetUserProperty(name, value);
}

void FacebookAnalyticsHandler::Initialize() {
  // Also runs on every resume. A back-end that is already up is only activated; otherwise
  // initialization is requested again, and InitCallback activates the app once it succeeds.
  if (backend_.IsInitialized()) backend_.ActivateApp();
  else backend_.Init([this] { InitCallback(); });
}

void FacebookAnalyticsHandler::InitCallback() {
  // The callback carries no result, so the outcome is read from the back-end.
  if (backend_.IsInitialized()) backend_.ActivateApp();
  else engine::Log::Warning("Failed to Initialize the Facebook SDK");
}

void FacebookAnalyticsHandler::SendEvent(std::string_view eventName) {
  if (!backend_.IsInitialized()) {
    engine::Log::Warning("Facebook Analytics not initialized");
    return;
  }
  backend_.LogAppEvent(eventName, std::nullopt, {});
}

void FacebookAnalyticsHandler::SendEvent(std::string_view label, AnalyticsParameters parameters,
                                         std::optional<float> value) {
  if (!backend_.IsInitialized()) {
    engine::Log::Warning("Facebook Analytics not initialized");
    return;
  }
  // Parameters are passed on unconverted, so neither the type checks nor the limit of sixteen from
  // the Firebase handler apply here.
  backend_.LogAppEvent(label, value, parameters);
}

void FacebookAnalyticsHandler::OnApplicationPause(bool paused) {
  // Pausing needs no action; resuming goes through Initialize, which also gives a failed startup
  // another try.
  if (!paused) Initialize();
}

}  // namespace Quillmoor::TransportLayer::Production
