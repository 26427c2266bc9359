/*
 * Picks the folder for save data and makes it usable. DefaultDataFolder only works out a path from
 * the environment or the passwd entry and creates nothing; PrepareDataFolder creates the folder
 * and tests it, so it has to succeed before files are written there.
 */
#include "engine/services/DataFolder.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> DefaultDataFolder(std::string_view appFolder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / appFolder;
  const char* home = std::getenv("HOME");
  // An unset, empty or relative HOME falls back to the passwd entry, and a relative path from
  // there is refused too.
  if (!home || home[0] != '/') {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / appFolder;
}

bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error) {
  if (folder.empty()) {
    error = "the save folder path is empty";
    return false;
  }
  std::error_code ec;
  const auto parent = folder.parent_path();
  if (!parent.empty() && !std::filesystem::exists(parent, ec)) {
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      error = fmt::format("cannot create the save folder {}: {}", folder.string(), ec.message());
      return false;
    }
  }
  // Only the last folder is ours to make private; parents such as
  // ~/.local/share are shared with other programs.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = fmt::format("cannot create the save folder {}: {}", folder.string(), std::strerror(errno));
    return false;
  }
  // EEXIST above also covers a plain file of that name, so the type is checked here; stat follows
  // links, so a link to a folder passes.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = fmt::format("the save folder {} is not a folder", folder.string());
    return false;
  }
  // access() also reports a read-only file system, which permission bits do not.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = fmt::format("the save folder {} is not writable: {}", folder.string(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine
