/*
 * Keeps the one shared settings object and replaces it from a JSON file only once both fields have
 * been read.
 */
#include "TransportLayer/TransportLayerSettings.h"

#include <filesystem>

#include "TransportLayer/TransportLayerAssetFields.h"
#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {

TransportLayerSettings& TransportLayerSettings::Instance() {
  static TransportLayerSettings instance;
  return instance;
}

bool TransportLayerSettings::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be checked counts as missing and gets
  // the defaults.
  if (!std::filesystem::exists(path, ec)) {
    Reset();
    return true;
  }
  const std::optional<std::string> text = engine::ReadDataFile(path, error);
  if (!text) return false;
  const std::optional<nlohmann::json> root = engine::ParseDataObject(*text, path, error);
  if (!root) return false;
  engine::JsonFieldReader r(path);
  // Filled apart from the shared object, so a bad second field leaves the current settings
  // unchanged.
  TransportLayerSettings loaded;
  if (!(ReadBool(r, *root, "", "logging", loaded.logging) && ReadBool(r, *root, "", "production", loaded.production))) {
    error = r.Error();
    return false;
  }
  Instance() = loaded;
  return true;
}

}  // namespace Quillmoor::TransportLayer
