/*
 * Converts between a UTC time point and a fixed 19-character text. Formatting splits the time into
 * a calendar day and a time of day; parsing checks the layout, reads each field as digits, then
 * checks the ranges before joining them again.
 */
#include "engine/core/DateText.h"

#include <fmt/format.h>

namespace engine {
namespace {

using namespace std::chrono;

// Reads without a bounds check, so the caller tests the length first. "07" gives 0, then 7.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::string FormatDateText(system_clock::time_point utc) {
  // Floor keeps the remainder non-negative before 1970: one second before the epoch is 12/31/1969
  // 23:59:59.
  const auto day = floor<days>(utc);
  const year_month_day ymd{day};
  const hh_mm_ss hms{floor<seconds>(utc - day)};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(ymd.month()),
                     static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

std::optional<system_clock::time_point> ParseDateText(std::string_view s) {
  // MM/dd/yyyy HH:mm:ss
  if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  int mo, d, y, h, mi, se;
  if (!Digits(s, 0, 2, mo) || !Digits(s, 3, 2, d) || !Digits(s, 6, 4, y) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
    return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() rejects days such as 02/30.
  if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{se};
}

}  // namespace engine
