/*
 * Gets the remote settings document over HTTP and keeps a copy on disk. ReadCacheAtStart loads the
 * last kept copy; Fetch starts a request whose completion, OnAnswer, runs from Http::Poll, parses
 * the body, caches it and applies the values. On a failed request, a status other than 200 or a
 * parse error, the current settings and the cached copy both stay as they are.
 */
#include "engine/services/HttpRemoteSettingsSource.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/JsonDataFile.h"
#include "engine/services/RemoteSettingsFile.h"

namespace engine {
namespace {

// write may take only part of the data, so the loop goes on from done, and a call interrupted by a
// signal is repeated.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

HttpRemoteSettingsSource::HttpRemoteSettingsSource(Http& http, std::string url, std::filesystem::path cacheFolder)
    : http_(http), url_(std::move(url)), source_(UrlWithoutQuery(url_)),
      cachePath_(cacheFolder.empty() ? std::filesystem::path() : std::move(cacheFolder) / kCacheFileName) {}

bool HttpRemoteSettingsSource::ReadCacheAtStart(RemoteSettings& settings) {
  std::error_code ec;
  if (cachePath_.empty() || !std::filesystem::exists(cachePath_, ec)) return false;
  std::string error;
  std::optional<RemoteSettings::Values> values;
  if (const std::optional<std::string> text = ReadDataFile(cachePath_.string(), error, kMaxDocumentBytes))
    values = ParseRemoteSettingsDocument(*text, cachePath_.string(), error);
  if (!values) {
    Log::Warning("remote settings: the cached document is not used: {}", error);
    return false;
  }
  settings.SetValues(std::move(*values));
  return true;
}

void HttpRemoteSettingsSource::Fetch(RemoteSettings& settings) {
  if (Fetching()) return;
  HttpRequest request = HttpRequest::Get(url_);
  request.maxBodyBytes = kMaxDocumentBytes;
  request.maxRedirects = 3;
  request.headers = {"Accept: application/json"};
  // The completion holds this and settings by reference, so both must outlive the transfer or the
  // transfer must be dropped first.
  transfer_ = http_.Send(std::move(request), [this, &settings](const HttpResult& r) { OnAnswer(settings, r); });
}

void HttpRemoteSettingsSource::OnAnswer(RemoteSettings& settings, const HttpResult& result) {
  if (!result.Ok()) {
    Log::Warning("remote settings unchanged: {}", result.message);
    return;
  }
  if (result.status != 200) {
    Log::Warning("remote settings unchanged: {}: status {}", source_, result.status);
    return;
  }
  std::string error;
  std::optional<RemoteSettings::Values> values = ParseRemoteSettingsDocument(result.body, source_, error);
  if (!values) {
    Log::Warning("remote settings unchanged: {}", error);
    return;
  }
  // Only text that parsed reaches the cache, and a failed write is just logged, so the new values
  // still apply.
  WriteCache(result.body);
  settings.Apply(std::move(*values));
}

// Temp file beside the cache, then rename: a crash leaves the old document
// or the new one, never half of one. Private to the user, like all save data.
void HttpRemoteSettingsSource::WriteCache(const std::string& document) const {
  if (cachePath_.empty()) return;
  std::string temp = (cachePath_.parent_path() / ".remote-settings.XXXXXX").string();
  // mkostemp writes the chosen name over the X's, so temp names the real file from here on.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // made 0600
  bool ok = fd >= 0;
  int err = errno;
  if (ok) {
    // fsync comes before the rename, so the new name cannot reach the disk ahead of its data.
    ok = fchmod(fd, 0600) == 0 && WriteAll(fd, document) && fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), cachePath_.c_str()) == 0;
    // Saved before unlink, which may change errno.
    err = errno;
    if (!ok) unlink(temp.c_str());
  }
  if (!ok) Log::Warning("remote settings: cannot keep the document in {}: {}", cachePath_.string(), std::strerror(err));
}

}  // namespace engine
