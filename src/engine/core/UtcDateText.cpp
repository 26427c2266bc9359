/*
 * Converts UTC instants to and from fixed-width text by splitting them into a calendar day and the
 * time since its midnight. Parsing checks layout, then digits, then calendar and clock ranges, and
 * gives nothing at the first failure.
 */
#include "engine/core/UtcDateText.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/Locator.h"

namespace engine {

using namespace std::chrono;

std::string FormatUtcDateTime(UtcTime t) {
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  // floor rounds toward the past, so this remainder is never negative, even before 1970; the cast
  // then drops the fraction of a second.
  const hh_mm_ss<seconds> tod{duration_cast<seconds>(t - day)};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(ymd.month()),
                     static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), tod.hours().count(),
                     tod.minutes().count(), tod.seconds().count());
}

std::string FormatUtcFileStamp(UtcTime t) {
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> tod{duration_cast<seconds>(t - day)};
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                     static_cast<unsigned>(ymd.day()), tod.hours().count(), tod.minutes().count(), tod.seconds().count());
}

namespace {

// Accepts digits alone, so signs and spaces that a number parser might take are refused; out is
// written only on success.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  if (at + count > text.size()) return false;
  for (size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::from_chars(text.data() + at, text.data() + at + count, out);
  return true;
}

}  // namespace

std::optional<UtcTime> ParseUtcDateTime(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, 0, 2, mo) || !Digits(text, 3, 2, d) || !Digits(text, 6, 4, y) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
    return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Digits can still name no real date: 02/30/2024 passes the layout test and fails ok(). A leap
  // second, :60, is refused too.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

UtcTime UtcDay(UtcTime t) { return floor<days>(t); }

UtcTime CurrentUtc() {
  if (const Clock* clock = Locator<Clock>::Get()) return clock->UtcNow();
  // With no clock located, a temporary system clock answers.
  return SystemClock().UtcNow();
}

}  // namespace engine
