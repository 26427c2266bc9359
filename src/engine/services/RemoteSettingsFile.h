#pragma once
// The remote-settings document and the source that reads it from a local
// file. A document is one JSON object of name -> text, at most 1 MiB; any
// other document is refused whole, so a bad fetch keeps the last good
// values. The HTTP source reads its answers with the same parser.
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/RemoteSettings.h"

namespace engine {

// The bundled file, relative to the assets folder.
inline constexpr const char* kDefaultRemoteSettingsFile = "remote/settings.json";

// The values of a document, or nothing with "<source>: ..." in `error`.
std::optional<RemoteSettings::Values> ParseRemoteSettingsDocument(std::string_view text, std::string_view source,
                                                                  std::string& error);

class FileRemoteSettingsSource : public RemoteSettingsSource {
 public:
  explicit FileRemoteSettingsSource(std::string path) : path_(std::move(path)) {}

  // Reads the file into `settings` without raising Updated (start-up, before
  // anyone listens). On failure the values stay and a warning names the file.
  bool ReadAtStart(RemoteSettings& settings);
  // Reads the file again and applies it, raising Updated; on failure the
  // values stay, a warning names the file and nothing is raised.
  void Fetch(RemoteSettings& settings) override;

  const std::string& Path() const { return path_; }

 private:
  std::optional<RemoteSettings::Values> Read() const;

  std::string path_;
};

}  // namespace engine
