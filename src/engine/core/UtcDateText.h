#pragma once
// Dates kept as text in the preferences store use one culture-free UTC form,
// "MM/dd/yyyy HH:mm:ss", so a value written on one machine reads back the
// same on any other. Text that does not parse reads as nothing; callers log
// it and treat it as absent.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

// "MM/dd/yyyy HH:mm:ss" of the instant, seconds cut.
std::string FormatUtcDateTime(UtcTime t);
// "yyyyMMdd-HHmmss" of the instant: a file-name stamp that sorts by time.
std::string FormatUtcFileStamp(UtcTime t);
// The instant the text names, or nothing unless it is exactly that form with
// a real calendar date and a time of day.
std::optional<UtcTime> ParseUtcDateTime(std::string_view text);
// Now, by the located clock (a test's manual one), else the system's.
UtcTime CurrentUtc();
// Midnight UTC of the instant's calendar day.
UtcTime UtcDay(UtcTime t);

}  // namespace engine
