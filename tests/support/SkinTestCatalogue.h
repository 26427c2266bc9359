#pragma once
// Small skin catalogues for tests, parsed by the real reader so a fixture
// can never hold what the data file could not.
#include <stdexcept>
#include <string>
#include <string_view>

#include "progression/SkinCatalogue.h"

namespace vorple::testing {

// Three colours in one set on a Regular page.
inline constexpr std::string_view kThreeSkins = R"({
  "skins": [
    {"name": "Red", "type": "Multible", "primary": "#ff0000", "secondary": "#800000"},
    {"name": "Green", "type": "Multible", "primary": "#00ff00", "secondary": "#008000"},
    {"name": "Blue", "type": "Multible", "primary": "#0000ff", "secondary": "#000080"}
  ],
  "pages": [{"type": "Regular", "color": "#ffffff", "tiles": [{"itemIndex": 0, "start": 0, "end": 2}]}]
})";

inline SkinCatalogue ParseTestCatalogue(std::string_view json, std::string_view source = "test.json") {
  auto result = ParseSkinCatalogue(json, source);
  if (!result.settings) throw std::runtime_error(result.error);
  return std::move(*result.settings);
}

}  // namespace vorple::testing
