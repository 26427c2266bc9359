/*
 * Routes analytics calls to the three back-end handlers and picks buckets for dimensions and
 * numeric user properties. Each call after Initialize passes the Live gate first, and a call made
 * while it is closed is dropped, not kept for later. Handlers may apply their own readiness checks
 * after that.
 */
#include "TransportLayer/Analytics/Production/AnalyticManager.h"

#include <fmt/format.h>

namespace Quillmoor::TransportLayer::Production {

void AnalyticManager::Initialize() {
  gameAnalyticsHandler.Backend().CreateHost();
  gameAnalyticsHandler.Backend().Initialize();
  facebookAnalyticsHandler.Initialize();
  firebaseAnalyticsHandler.Initialize();
  // Set without waiting for the back-ends, whose setup may still be pending; the Firebase and
  // Facebook handlers hold back events themselves until they are ready.
  isInitialized = true;
}

void AnalyticManager::SendEvent(std::string_view eventName, std::span<const AnalyticPlatform> platforms) {
  if (!Live()) return;
  // A platform listed twice receives the event twice, and an empty list sends nothing.
  for (const AnalyticPlatform p : platforms) {
    switch (p) {
      case AnalyticPlatform::GameAnalytics: gameAnalyticsHandler.SendEvent(eventName); break;
      case AnalyticPlatform::Firebase: firebaseAnalyticsHandler.SendEvent(eventName); break;
      case AnalyticPlatform::Facebook: facebookAnalyticsHandler.SendEvent(eventName); break;
    }
  }
}

void AnalyticManager::SendEvent(std::string_view eventName, float value) {
  if (Live()) gameAnalyticsHandler.SendEvent(eventName, value);
}

void AnalyticManager::SendEvent(std::string_view label, AnalyticsParameters parameters) {
  if (!Live()) return;
  firebaseAnalyticsHandler.SendEvent(label, parameters);
  // The empty optional tells the app-event back-end that there is no value, which differs from
  // sending 0.
  facebookAnalyticsHandler.SendEvent(label, parameters, std::nullopt);
}

void AnalyticManager::SendEvent(std::string_view label, AnalyticsParameters parameters, float value) {
  if (!Live()) return;
  firebaseAnalyticsHandler.SendEvent(label, parameters, value);
  facebookAnalyticsHandler.SendEvent(label, parameters, value);
}

void AnalyticManager::SetCustomDimension(std::string_view label, float value, BucketTable dimension) {
  if (!Live()) return;
  // The label of the bucket is sent, not the number; a value below the first threshold sends
  // nothing and leaves the property as it was.
  if (const auto i = BucketIndex(dimension, value)) firebaseAnalyticsHandler.SetUserProperty(label, dimension[*i].label);
}

void AnalyticManager::Dimension(int index, float value, BucketTable dimension) {
  if (!Live()) return;
  if (const auto i = BucketIndex(dimension, value)) gameAnalyticsHandler.SetCustomDimension(index, dimension[*i].label);
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, int value, std::span<const int> valueList) {
  if (!Live()) return;
  // The property becomes the threshold reached, as text: with the list 1, 5, 10, a value of 7
  // sends "5".
  if (const auto i = BucketIndex(valueList, value))
    firebaseAnalyticsHandler.SetUserProperty(propertyLabel, fmt::format("{}", valueList[*i]));
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
  if (Live()) firebaseAnalyticsHandler.SetUserProperty(propertyLabel, value);
}

void AnalyticManager::OnApplicationPause(bool paused) {
  // The app-event back-end is woken again on every resume, while analytics run.
  if (Live()) facebookAnalyticsHandler.OnApplicationPause(paused);
}

}  // namespace Quillmoor::TransportLayer::Production
