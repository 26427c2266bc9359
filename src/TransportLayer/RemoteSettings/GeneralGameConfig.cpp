/*
 * Reads the game config from two places: the asset file, through the engine's file and field
 * readers, and an encrypted remote value, through the shared decoder. Both end in ReadGameConfig,
 * so a gameConfig object follows the same rules wherever it came from. Each path fills a fresh
 * record and hands it over only when nothing failed, so a bad value leaves the config in use as it
 * was.
 */
#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"

#include <fmt/format.h>

#include "TransportLayer/RemoteSettings/RemoteRecord.h"
#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer {
namespace {

bool ReadInterstitial(const nlohmann::json& obj, const std::string& group, RemoteRecordReader& r,
                      InterstitialConfig& out) {
  return r.Int(obj, group, "requestTime", out.requestTime) && r.Int(obj, group, "minShowTime", out.minShowTime) &&
         r.Float(obj, group, "minPlayTime", out.minPlayTime) && r.Counts(obj, group, "showGaps", out.showGaps);
}

// The game config a document holds, or nothing with the reason.
std::optional<GameConfig> GameConfigOf(const nlohmann::json& document, std::string& reason) {
  // Starts from the struct defaults, not from the asset's values. With an asset requestTime of 30,
  // a remote value without that member gives 5.
  GeneralGameConfig::GeneralGameData data;
  RemoteRecordReader reader;
  if (const auto* game = reader.Object(document, "", "gameConfig"))
    ReadGameConfig(*game, "gameConfig", reader, data.gameConfig);
  if (reader.Failed()) {
    reason = reader.Error();
    return std::nullopt;
  }
  return data.gameConfig;
}

}  // namespace

bool ReadGameConfig(const nlohmann::json& obj, std::string_view group, RemoteRecordReader& reader, GameConfig& out) {
  const std::string interstitial = fmt::format("{}.interstitialConfig", group);
  const std::string rewarded = fmt::format("{}.rewardedConfig", group);
  // A failure in this section does not stop the next from being read; the reader holds on to it
  // for the Failed() call at the end.
  if (const auto* i = reader.Object(obj, group, "interstitialConfig"))
    ReadInterstitial(*i, interstitial, reader, out.interstitialConfig);
  if (const auto* r = reader.Object(obj, group, "rewardedConfig"))
    reader.Counts(*r, rewarded, "showGaps", out.rewardedConfig.showGaps);
  return !reader.Failed();
}

engine::DataFileResult<GeneralGameConfig> GeneralGameConfig::Load(const std::string& path, std::string passphrase) {
  engine::DataFileResult<GeneralGameConfig> result;
  const std::optional<std::string> text = engine::ReadDataFile(path, result.error);
  if (!text) return result;
  const std::optional<nlohmann::json> root = engine::ParseDataObject(*text, path, result.error);
  if (!root) return result;
  GeneralGameConfig config(std::move(passphrase));
  engine::JsonFieldReader fields(path);
  // A missing ConfigKey keeps the default key. The emptiness test runs only after Text succeeds,
  // so a wrong kind keeps its own message.
  if (root->contains("ConfigKey") && fields.Text(*root, "", "ConfigKey", config.ConfigKey) &&
      config.ConfigKey.empty())
    fields.Fail("ConfigKey", "must not be empty");
  RemoteRecordReader reader;
  if (!fields.Failed()) {
    if (const auto* game = reader.Object(*root, "", "gameConfig"))
      ReadGameConfig(*game, "gameConfig", reader, config.gameConfig);
  }
  if (fields.Failed()) {
    result.error = fields.Error();
  } else if (reader.Failed()) {
    // Only this message needs the path added: `fields` was made with it, while the record reader's
    // error comes without a source.
    result.error = fmt::format("{}: {}", path, reader.Error());
  } else {
    result.settings = std::move(config);
  }
  return result;
}

bool GeneralGameConfig::LoadGameConfig(std::string_view dataString) {
  RemoteDocument doc = DecodeRemoteValue(dataString, passphrase_);
  if (doc.failure == RemoteDocument::Failure::Decrypt) {
    engine::Log::Warning("GeneralGameConfig decrypt error : {}", doc.reason);
    return false;
  }
  // Holds the parse reason when there is no object; otherwise GameConfigOf sets it if a member is
  // bad.
  std::string reason = doc.reason;
  std::optional<GameConfig> parsed;
  if (doc.object) parsed = GameConfigOf(*doc.object, reason);
  if (!parsed) {
    engine::Log::Warning("GeneralGameConfig parse error : {}", reason);
    return false;
  }
  gameConfig = std::move(*parsed);
  return true;
}

}  // namespace Quillmoor::TransportLayer
