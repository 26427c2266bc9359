#pragma once
// Assets by name. Text assets are `text/<name>.txt` under the assets folder
// ("nickNames" -> assets/text/nickNames.txt); other files (scene data,
// images) are reached by their path relative to that folder.
//
// Names come from data files as well as code, so each is checked before it
// touches the file system: no "..", no absolute path, no NUL. A refused name
// and a missing file are both a log line and an empty result, never a crash.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path assetsFolder);

  // The assets folder of this run: $VORPLE_ASSETS when set, else `assets`
  // next to the executable, else the source tree's `assets`.
  static std::filesystem::path FindAssetsFolder();
  // The same choice with its inputs given (for tests): `fromEnvironment`
  // null or empty when unset.
  static std::filesystem::path FindAssetsFolder(const char* fromEnvironment, const std::filesystem::path& exeFolder,
                                                const std::filesystem::path& sourceFolder);

  // The text of assets/text/<name>.txt; empty with a warning when missing.
  std::optional<std::string> LoadText(std::string_view name) const;
  // The full path of a file under the assets folder, or empty (with an
  // error line) when the name is refused. Does not check that it exists.
  std::optional<std::filesystem::path> PathOf(std::string_view relativePath) const;
  // True when the name is a plain relative path inside the assets folder.
  static bool IsSafeName(std::string_view relativePath);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
