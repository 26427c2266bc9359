/*
 * Turns each entry into one JSON line and appends it to the file behind `fd_`. That descriptor is
 * the only switch: Open sets it, any failure resets it to -1, and Write then returns at once until
 * Open succeeds again. Line builds the text without touching the file, so the format can be used
 * separately.
 */
#include "packages/sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"

namespace packages::sdk {
namespace {

std::string UtcStamp() {
  using namespace std::chrono;
  const engine::Clock* clock = engine::Locator<engine::Clock>::Get();
  const system_clock::time_point now = clock ? clock->UtcNow() : system_clock::now();
  // Rounding down keeps the time of day at zero or above, even for dates before 1970. For ms =
  // 3723004 the parts are 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 4 ms, printed as
  // 01:02:03.004.
  const auto day = floor<days>(now);
  const year_month_day ymd{day};
  const auto ms = floor<milliseconds>(now - day).count();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), ms / 3600000,
                     ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

// Numbers and booleans keep their JSON type instead of becoming text; only string views are copied
// into a string.
nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string_view>) return std::string(x);
        else return x;
      },
      v);
}

}  // namespace

EventLog::EventLog(std::function<int64_t()> frame) : frame_(std::move(frame)) {}

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

// Callers format strerror(errno) before calling, since the close here could change errno.
void EventLog::Fail(std::string_view what) {
  engine::Log::Error("event log {}: {}; analytics events are no longer written", path_.string(), what);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool EventLog::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) ::close(fd_);
  path_ = path;
  // O_APPEND puts each write at the current end of the file, so earlier lines are kept. O_NOFOLLOW
  // makes the open fail if the last part of the path is a symbolic link.
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    Fail(fmt::format("cannot be opened ({})", std::strerror(errno)));
    return false;
  }
  ::fchmod(fd_, 0600);  // a file left by an older run keeps the same privacy
  return true;
}

std::string EventLog::Line(const EventLogEntry& e, std::string_view utcTime, int64_t frame) {
  // The ordered type keeps keys in insertion order, so lines read alike. Unset optional fields are
  // left out, while `platforms` is written even when empty. If a parameter key occurs twice, the
  // later value wins.
  nlohmann::ordered_json j;
  j["time"] = std::string(utcTime);
  j["frame"] = frame;
  j["op"] = std::string(e.op);
  j["name"] = std::string(e.name);
  if (e.value) j["value"] = *e.value;
  if (!e.parameters.empty()) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& a : e.parameters) p[std::string(a.key)] = ToJson(a.value);
    j["parameters"] = std::move(p);
  }
  nlohmann::ordered_json platforms = nlohmann::ordered_json::array();
  for (std::string_view s : e.platforms) platforms.push_back(std::string(s));
  j["platforms"] = std::move(platforms);
  if (!e.target.empty()) j["target"] = std::string(e.target);
  if (e.bucket) j["bucket"] = std::string(*e.bucket);
  // An indent of -1 keeps the object on one line, and newlines inside strings are escaped. Invalid
  // UTF-8 is replaced; the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventLog::Write(const EventLogEntry& entry) {
  if (fd_ < 0) return;
  std::string line = Line(entry, UtcStamp(), frame_ ? frame_() : 0);
  line.push_back('\n');
  size_t done = 0;
  // A write may take only part of the line: if 60 of 100 bytes go out, the next round sends the
  // other 40. An interrupted call is retried, and `lines_` counts only lines written in full.
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(fmt::format("cannot be written ({})", std::strerror(errno)));
      return;
    }
    done += static_cast<size_t>(n);
  }
  ++lines_;
}

}  // namespace packages::sdk
