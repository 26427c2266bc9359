#pragma once
// Dates kept as text in the save store: one culture-free UTC form,
// "MM/dd/yyyy HH:mm:ss", whatever the player's locale.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string FormatDateText(std::chrono::system_clock::time_point utc);
// Nothing when the text is not exactly that form or names no real instant.
std::optional<std::chrono::system_clock::time_point> ParseDateText(std::string_view text);

}  // namespace engine
