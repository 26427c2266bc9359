#pragma once
// Reads the tuning values from the scene data file and refuses data the match
// cannot run on: a missing or ill-typed field, a non-positive divisor or
// threshold, an empty difficulty table. The error names the file and field.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/services/JsonDataFile.h"
#include "match/Values.h"

namespace vorple {

using ValuesLoadResult = engine::DataFileResult<ValuesSettings>;

// Parses JSON text; `source` names the file in messages.
ValuesLoadResult ParseValues(std::string_view jsonText, std::string_view source);
// Reads and parses a file.
ValuesLoadResult LoadValuesFile(const std::string& path);

// The nickname list must be UTF-8 text and hold at least one name the
// director can draw. Returns an error message naming the file (and the first
// line that is not UTF-8), or an empty string.
std::string ValidateNickNames(std::string_view text, std::string_view source);

// The nickname list is small: a file past this is not one.
inline constexpr std::size_t kNickNamesMaxBytes = 256 * 1024;

// Reads the nickname list at `path` through the data-file reader (a regular
// file, up to the cap) into `text` and validates it. Returns the error, or
// an empty string.
std::string LoadNickNamesFile(const std::string& path, std::string& text);

}  // namespace vorple
