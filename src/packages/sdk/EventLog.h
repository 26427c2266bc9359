#pragma once
// The desktop's analytics event log: one JSON line per analytics call,
// appended to a file only the player can read (0600), so a developer can
// see what the service layer would send. A log that cannot be opened or
// written says so in one error line and then stays quiet; play goes on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "packages/sdk/AnalyticsParameter.h"

namespace packages::sdk {

struct EventLogEntry {
  std::string_view op{};    // "SendEvent", "SetCustomDimension", "SetUserProperty", ...
  std::string_view name{};  // event name or label
  std::optional<double> value{};
  AnalyticsParameters parameters{};
  std::span<const std::string_view> platforms{};
  std::string_view target{};  // the dimension or property set, if any
  std::optional<std::string_view> bucket{};
};

class EventLog {
 public:
  // `frame` tells the frame number to stamp on each line (none: 0).
  explicit EventLog(std::function<int64_t()> frame = {});
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Opens (creates) the file for appending. False after one error line.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }
  void Write(const EventLogEntry& entry);
  // The line an entry becomes (without its newline).
  static std::string Line(const EventLogEntry& entry, std::string_view utcTime, int64_t frame);
  int64_t LinesWritten() const { return lines_; }

 private:
  void Fail(std::string_view what);
  std::function<int64_t()> frame_;
  std::filesystem::path path_;
  int fd_ = -1;
  int64_t lines_ = 0;
};

}  // namespace packages::sdk
