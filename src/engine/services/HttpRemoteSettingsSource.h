#pragma once
// Remote settings fetched over HTTP: a GET of one JSON object of name ->
// text (at most 1 MiB, three redirects, nesting refused past a small depth).
// A good answer is applied (raising Updated) and kept as the last good
// document in the data folder, which is read at the next start, so a player
// offline keeps yesterday's values rather than the built-in ones. Any
// failure keeps the values, writes a warning naming the source and raises
// nothing.
//
// Fetch while a fetch is running starts none: the running one answers both.
#include <filesystem>
#include <string>

#include "engine/services/Http.h"
#include "engine/services/JsonDataFile.h"
#include "engine/services/RemoteSettings.h"

namespace engine {

class HttpRemoteSettingsSource : public RemoteSettingsSource {
 public:
  static constexpr const char* kCacheFileName = "remote-settings.json";
  static constexpr size_t kMaxDocumentBytes = kDataFileMaxBytes;  // what the document parser takes

  // `http` must outlive the source; `cacheFolder` is the data folder (made
  // and checked by the app), or empty to keep no cache (a headless run has
  // no save folder).
  HttpRemoteSettingsSource(Http& http, std::string url, std::filesystem::path cacheFolder);

  // The cached last good document into `settings`, without raising Updated.
  // False when there is none (silently) or it cannot be used (a warning).
  bool ReadCacheAtStart(RemoteSettings& settings);
  // Starts a GET unless one is running; the answer lands in a later Http::Poll.
  void Fetch(RemoteSettings& settings) override;

  bool Fetching() const { return !transfer_.Done(); }
  const std::filesystem::path& CachePath() const { return cachePath_; }

 private:
  void OnAnswer(RemoteSettings& settings, const HttpResult& result);
  void WriteCache(const std::string& document) const;

  Http& http_;
  std::string url_;
  std::string source_;  // the URL as messages show it
  std::filesystem::path cachePath_;
  HttpTransfer transfer_;
};

}  // namespace engine
