#include "TransportLayer/RemoteSettings/RemoteSettingsUtility.h"

#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"

namespace Quillmoor::TransportLayer {

void RemoteSettingsUtility::Awake() {
  if (!RegisterInstance()) return;
  UpdateConfig();
}

void RemoteSettingsUtility::OnEnable() {
  auto* service = engine::Locator<engine::RemoteSettings>::Get();
  if (!service || !IsInstance() || subscribed_) return;
  subscribed_ = service;
  updated_ = service->Updated.AddListener([this] { UpdateConfig(); });
}

void RemoteSettingsUtility::OnDisable() {
  if (!subscribed_) return;
  subscribed_->Updated.RemoveListener(updated_);
  subscribed_ = nullptr;
  updated_ = {};
}

void RemoteSettingsUtility::UpdateConfig() {
  const auto* service = engine::Locator<engine::RemoteSettings>::Get();
  const std::string value = service ? service->GetString(_generalConfig.ConfigKey) : std::string{};
  if (value.empty()) {
    engine::Log::Info("default remote setting");
    return;
  }
  // A value that does not decode has written its own line; saying it was
  // saved as well would hide that the asset's values are still in use.
  if (LoadConfig(value)) engine::Log::Info("saved remote setting");
}

}  // namespace Quillmoor::TransportLayer
