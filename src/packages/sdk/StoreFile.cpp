/*
 * Loads and saves a store whose whole content is one JSON object. Loading gives an empty object
 * when the file is missing or rejected, and a rejected file is renamed under a stamped name first.
 * Saving writes a temporary file beside the target, flushes it and then renames it over the
 * target, so a reader finds either the old content or the new.
 */
#include "packages/sdk/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/UtcDateText.h"
#include "engine/services/JsonDataFile.h"

namespace packages::sdk {

nlohmann::json LoadStoreFile(const std::filesystem::path& file, std::string_view what, size_t maxBytes,
                             bool (*isValid)(const nlohmann::json&)) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return nlohmann::json::object();
  std::string error;
  const auto text = engine::ReadDataFile(file.string(), error, maxBytes);
  std::optional<nlohmann::json> root;
  if (text) root = engine::ParseDataObject(*text, file.string(), error);
  if (root && isValid(*root)) return std::move(*root);
  const std::filesystem::path aside = file.string() + ".unreadable-" + engine::FormatUtcFileStamp(engine::CurrentUtc());
  std::filesystem::rename(file, aside, ec);
  engine::Log::Error("{}: {} could not be read ({}); moved to {} and started afresh", what, file.string(),
                     error.empty() ? "not what this file holds" : error, aside.string());
  return nlohmann::json::object();
}

bool SaveStoreFile(const std::filesystem::path& file, std::string_view what, const nlohmann::json& root) {
  const std::string text = root.dump(2) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted write is retried from the same offset; a short one advances done by the bytes
    // taken.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (fd >= 0) {
    // The call stands before `&& ok` so that flushing and closing still happen after a failed
    // write. Flushing ahead of the rename keeps the final name from pointing at data not yet on
    // disk.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    engine::Log::Error("{}: could not write {}: {}", what, file.string(), std::strerror(errno));
    std::filesystem::remove(temp, ec);
  }
  return ok;
}

}  // namespace packages::sdk
