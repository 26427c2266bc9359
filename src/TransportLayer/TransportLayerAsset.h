#pragma once
// What the service root is given from its scene: the configuration records,
// read from assets/scene/TransportLayer.json. Every field must be present;
// string values are set per build.
#include <string>

#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer {

struct TransportLayerAsset {
  ::Quillmoor::TransportLayer::MoPubAdManagerConfig AndroidMoPubAdManagerConfig;
  ::Quillmoor::TransportLayer::MoPubAdManagerConfig IOSMoPubAdManagerConfig;
  ::Quillmoor::TransportLayer::UnityAdsManagerConfig AndroidUnityAdsManagerConfig;
  ::Quillmoor::TransportLayer::UnityAdsManagerConfig IOSUnityAdsManagerConfig;
  ::Quillmoor::TransportLayer::AdManagerParametersConfig AdManagerParametersConfig;
  ::Quillmoor::TransportLayer::CrossPromotionConfig CrossPromotionConfig;
  ::Quillmoor::TransportLayer::NotificationManagerConfig NotificationManagerConfig;
  ::Quillmoor::TransportLayer::AppTrackingManagerConfig AppTrackingManagerConfig;
  ::Quillmoor::TransportLayer::RemoteSettingsConfig RemoteSettingsConfig;
  ::Quillmoor::TransportLayer::RatingSystemConfig RatingSystemConfig;
};

struct TransportLayerAssetResult {
  bool ok = false;
  TransportLayerAsset asset;
  std::string error;  // "<file>: field '<name>' ..." when not ok
};

TransportLayerAssetResult ParseTransportLayerAsset(std::string_view text, std::string_view source);
TransportLayerAssetResult LoadTransportLayerAsset(const std::string& path);

// True when the text is exactly 32 printable ASCII characters.
bool IsValidPassphrase(std::string_view passphrase);

}  // namespace Quillmoor::TransportLayer
