/*
 * Loads remote settings from a JSON file. Read does the file access and parsing for both entry
 * points, which differ in the hand-over: ReadAtStart uses SetValues, Fetch uses Apply. Either one
 * touches the settings only once a whole document has parsed.
 */
#include "engine/services/RemoteSettingsFile.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/JsonDataFile.h"

namespace engine {

std::optional<RemoteSettings::Values> ParseRemoteSettingsDocument(std::string_view text, std::string_view source,
                                                                  std::string& error) {
  if (text.size() > kDataFileMaxBytes) {
    error = fmt::format("{}: is larger than {} bytes", source, kDataFileMaxBytes);
    return std::nullopt;
  }
  const std::optional<nlohmann::json> root = ParseDataObject(text, source, error);
  if (!root) return std::nullopt;
  RemoteSettings::Values values;
  for (const auto& [name, value] : root->items()) {
    // The name is outside input of any length: the message leaves it out.
    if (!value.is_string()) {
      // Returning here drops the entries gathered so far: {"a":"1","b":2} yields nothing, not just
      // a.
      error = fmt::format("{}: every value must be a text", source);
      return std::nullopt;
    }
    values.emplace(name, value.get<std::string>());
  }
  return values;
}

std::optional<RemoteSettings::Values> FileRemoteSettingsSource::Read() const {
  std::string error;
  std::optional<RemoteSettings::Values> values;
  if (const std::optional<std::string> text = ReadDataFile(path_, error))
    values = ParseRemoteSettingsDocument(*text, path_, error);
  // Reached by a failed read and a failed parse alike; error holds the message of whichever
  // stopped first.
  if (!values) Log::Warning("remote settings unchanged: {}", error);
  return values;
}

bool FileRemoteSettingsSource::ReadAtStart(RemoteSettings& settings) {
  std::optional<RemoteSettings::Values> values = Read();
  if (values) settings.SetValues(std::move(*values));
  // Moving the map out leaves the optional engaged, so this still reports success.
  return values.has_value();
}

void FileRemoteSettingsSource::Fetch(RemoteSettings& settings) {
  if (std::optional<RemoteSettings::Values> values = Read()) settings.Apply(std::move(*values));
}

}  // namespace engine
