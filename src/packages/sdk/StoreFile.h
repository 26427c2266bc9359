#pragma once
// The file rules of the desktop's local game services, shared by the
// boards and the achievements: a JSON object read with the data-file
// limits, written whole through a temporary file renamed over the old one
// (owner-only, so a crash never leaves half a file), and a file that cannot
// be read moved aside (never deleted) with an error line.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace packages::sdk {

// The file's object; an empty object when there is no file. `isValid`
// judges the content; a file that cannot be parsed or is judged invalid is
// moved to "<file>.unreadable-<UTC stamp>" and an empty object returned.
// `what` names the store in the error line ("Leaderboards").
nlohmann::json LoadStoreFile(const std::filesystem::path& file, std::string_view what, size_t maxBytes,
                             bool (*isValid)(const nlohmann::json&));

// Replaces the file with `root`. False, with an error line, when it could
// not be written; the old file is then left as it was.
bool SaveStoreFile(const std::filesystem::path& file, std::string_view what, const nlohmann::json& root);

}  // namespace packages::sdk
