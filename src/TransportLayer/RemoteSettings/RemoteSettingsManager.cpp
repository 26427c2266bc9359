/*
 * Applies a remote ad-settings value in steps: decode, build a complete record, store it, then
 * copy the Android part into the bound parameters. Each failure before the store ends in
 * KeepOrMakeDefault, so after the first call Data() holds a record whatever the value was.
 */
#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"

#include "TransportLayer/RemoteSettings/RemoteRecord.h"
#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer {

std::optional<RemoteSettingsData> RemoteSettingsData::FromJson(const nlohmann::json& document, std::string& reason) {
  // Starts from defaults, not the previous record: if unityAdsEnabledForAndroid was true before
  // and a new value omits it, it goes back to false.
  RemoteSettingsData data;
  RemoteRecordReader reader;
  if (const auto* ad = reader.Object(document, "", "adManager"))
    ReadAdManagerRemoteData(*ad, "adManager", reader, data.adManager);
  if (reader.Failed()) {
    reason = reader.Error();
    return std::nullopt;
  }
  return data;
}

void RemoteSettingsManager::EncryptedString(std::string_view value) {
  if (value.empty()) {
    KeepOrMakeDefault();
    return;
  }
  RemoteDocument doc = DecodeRemoteValue(value, passphrase_);
  std::optional<RemoteSettingsData> data;
  std::string reason = doc.reason;
  if (doc.object) data = RemoteSettingsData::FromJson(*doc.object, reason);
  if (!data) {
    // A build keyed unlike its service would otherwise run on defaults
    // with nothing said.
    const bool decrypt = doc.failure == RemoteDocument::Failure::Decrypt;
    engine::Log::Warning("RemoteSettingsManager {} error : {}", decrypt ? "decrypt" : "parse", reason);
    KeepOrMakeDefault();
    return;
  }
  remoteSettingsData_ = std::move(*data);
  LoadVariables();
}

void RemoteSettingsManager::KeepOrMakeDefault() {
  if (!remoteSettingsData_) remoteSettingsData_.emplace();
}

void RemoteSettingsManager::LoadVariables() {
  // Binding does not copy by itself. If the value came before BindParameters, LoadVariables has to
  // be called again to fill the target.
  if (!parameters_ || !remoteSettingsData_) return;
  const AdManagerRemoteData& ad = remoteSettingsData_->adManager;
  parameters_->interstitialRequestWaitIntervals = ad.interstitialRequestWaitIntervals;
  parameters_->rewardedRequestWaitIntervals = ad.rewardedRequestWaitIntervals;
  parameters_->unityAdsEnabled = ad.unityAdsEnabledForAndroid;
  parameters_->mopubEnabled = ad.mopubEnabledForAndroid;
}

}  // namespace Quillmoor::TransportLayer
