#pragma once
// The general game config: the interstitial cadence the menu applies. The
// asset's stored record (assets/scene/general_game_config.json) is used until
// a remote value under ConfigKey decodes; each decoded value replaces the
// whole record.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {

class RemoteRecordReader;

struct InterstitialConfig {
  int requestTime = 5;
  int minShowTime = 0;      // seconds since the last interstitial ended
  float minPlayTime = 0.f;  // seconds the match just played must have lasted
  std::vector<int> showGaps{0};  // cyclic: menu returns to skip between interstitials

  bool operator==(const InterstitialConfig&) const = default;
};

struct RewardedConfig {
  std::vector<int> showGaps{0};

  bool operator==(const RewardedConfig&) const = default;
};

struct GameConfig {
  InterstitialConfig interstitialConfig;
  RewardedConfig rewardedConfig;

  bool operator==(const GameConfig&) const = default;
};

inline constexpr const char* kDefaultGameConfigKey = "GameConfigV1";

class GeneralGameConfig {
 public:
  struct GeneralGameData {
    GameConfig gameConfig;
  };

  explicit GeneralGameConfig(std::string passphrase) : passphrase_(std::move(passphrase)) {}
  // The build's passphrase when it is read after the asset (as the service
  // root's RemoteSettingsManager::SetPassphrase).
  void SetPassphrase(std::string passphrase) { passphrase_ = std::move(passphrase); }

  // Reads the asset file: ConfigKey and the stored gameConfig, members it
  // lacks at their defaults. A bad file names itself and the field.
  static engine::DataFileResult<GeneralGameConfig> Load(const std::string& path, std::string passphrase);

  // Decodes a game config value and, when it decodes, replaces gameConfig.
  // A failure writes "GeneralGameConfig decrypt error : " or "... parse
  // error : " with our own reason. True when the value was applied.
  bool LoadGameConfig(std::string_view dataString);

  std::string ConfigKey = kDefaultGameConfigKey;
  GameConfig gameConfig;

 private:
  std::string passphrase_;
};

// Reads the members `obj` has into `out`, `group` naming it in messages.
bool ReadGameConfig(const nlohmann::json& obj, std::string_view group, RemoteRecordReader& reader, GameConfig& out);

}  // namespace Quillmoor::TransportLayer
