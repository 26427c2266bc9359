#pragma once
// One named value of an analytics event, as the game hands it over and the
// back-ends take it. Text is borrowed for the length of the call, so an
// event is built on the stack and costs no heap.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace packages::sdk {

using AnalyticsValue = std::variant<std::string_view, float, double, int, int64_t, bool>;

struct AnalyticsParameter {
  std::string_view key;
  AnalyticsValue value;
};

using AnalyticsParameters = std::span<const AnalyticsParameter>;

}  // namespace packages::sdk
