/*
 * Reads three board ids from JSON text and accepts them all or not at all. The file loader hands
 * its text to the parser, and a failure at either stage comes back in the result's error with
 * settings never assigned.
 */
#include "screens/LeaderboardIds.h"

#include <algorithm>
#include <cctype>

namespace vorple {

namespace {

bool BoardId(engine::JsonFieldReader& r, const nlohmann::json& root, std::string_view key, std::string& out) {
  if (!r.Text(root, "", key, out)) return false;
  // The unsigned char parameter matters: std::isalnum is undefined for negative values, which a
  // plain char can hold. "kills" passes, "my board" fails on its space.
  const bool fits = !out.empty() && out.size() <= 64 && std::all_of(out.begin(), out.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
  return fits || r.Fail(key, "must be 1 to 64 letters, digits, '_', '-' or '.'");
}

}  // namespace

LeaderboardIdsLoadResult ParseLeaderboardIds(std::string_view text, std::string_view source) {
  LeaderboardIdsLoadResult result;
  const std::optional<nlohmann::json> parsed = engine::ParseDataObject(text, source, result.error);
  if (!parsed) return result;
  engine::JsonFieldReader r(source);
  LeaderboardIds ids;
  // && stops at the first bad id, so the error describes that one; ids stays local until all three
  // pass.
  if (!(BoardId(r, *parsed, "leaderboardLongestVorple", ids.leaderboardLongestVorple) &&
        BoardId(r, *parsed, "leaderboardSurvivalTime", ids.leaderboardSurvivalTime) &&
        BoardId(r, *parsed, "leaderboardKills", ids.leaderboardKills))) {
    result.error = r.Error();
    return result;
  }
  result.settings = std::move(ids);
  return result;
}

LeaderboardIdsLoadResult LoadLeaderboardIdsFile(const std::string& path) {
  LeaderboardIdsLoadResult result;
  const std::optional<std::string> text = engine::ReadDataFile(path, result.error);
  return text ? ParseLeaderboardIds(*text, path) : result;
}

}  // namespace vorple
