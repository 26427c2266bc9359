#include "match/ValuesLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/services/JsonDataFile.h"

namespace vorple {
namespace {

using nlohmann::json;
using engine::JsonFieldReader;

// Every count and size has a ceiling that fits the game with room to spare:
// past it a match runs out of memory or time (one marker pool is snakes x
// markers, a pellet costs a scene object, a tail length is points to lay
// out). Lengths are tail segments, scores are points, times are seconds,
// sizes and speeds are world units.
constexpr int kMaxSnakes = 64;          // AI snakes, and markers per AI snake
constexpr int kMaxPellets = 20000;      // pellets made, kept in the area, or dropped in one batch
constexpr int kMaxPoints = 1000;        // points per length and per pellet
constexpr int kMaxTailLength = 1000;    // initial tails, offers, the auto-stretch per second
constexpr int kMaxScore = 100000000;    // score thresholds
constexpr int kMaxCount = 1000;         // sessions, decisions per second
constexpr int kMaxSeconds = 3600;       // durations and intervals
constexpr int kMaxDifficultyRows = 64;
constexpr double kMaxWorld = 10000.0;   // arena sizes, radii, view size
constexpr double kMinSize = 0.001;      // a size, width or speed that is positive
constexpr double kMaxScale = 100.0;     // head scales and tail widths
constexpr double kMaxSpeed = 1000.0;
constexpr double kMaxTime = 86400.0;

bool ReadRate(JsonFieldReader& r, const json& root, std::string_view name, RatePopupValues& out) {
  const json* v = r.Object(root, "", name);
  return v && r.IntIn(*v, name, "afterSession", out.afterSession, 1, kMaxCount) &&
         r.FloatIn(*v, name, "minGameTime", out.minGameTime, kMinSize, kMaxTime);
}

bool ReadDifficulty(JsonFieldReader& r, const json& root, std::vector<BestScoreDifficulty>& out) {
  const json* rows = r.List(root, "", "difficultySettings", kMaxDifficultyRows);
  if (!rows) return false;
  if (rows->empty()) return r.Fail("difficultySettings", "needs at least one row");
  out.clear();
  for (size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    const std::string base = fmt::format("difficultySettings[{}]", i);
    if (!row.is_object()) return r.Fail(base, "must be an object");
    BestScoreDifficulty d;
    if (!r.IntIn(row, base, "BestScore", d.BestScore, -kMaxScore, kMaxScore) ||
        !r.IntIn(row, base, "KillInterval", d.KillInterval, 0, kMaxSeconds) ||
        !r.IntIn(row, base, "EvadeInterval", d.EvadeInterval, 0, kMaxSeconds))
      return false;
    out.push_back(d);
  }
  return true;
}

}  // namespace

ValuesLoadResult ParseValues(std::string_view jsonText, std::string_view source) {
  ValuesLoadResult result;
  const std::optional<json> parsed = engine::ParseDataObject(jsonText, source, result.error);
  if (!parsed) return result;
  const json& root = *parsed;
  JsonFieldReader r(source);
  ValuesSettings s;
  bool ok = r.FloatIn(root, "", "initialCameraSize", s.initialCameraSize, kMinSize, kMaxWorld) &&
            r.FloatIn(root, "", "notifierWaitTime", s.notifierWaitTime, 0, kMaxSeconds) &&
            r.IntIn(root, "", "reviveDuration", s.reviveDuration, 0, kMaxSeconds) &&
            r.IntIn(root, "", "offerMinLength", s.offerMinLength, 0, kMaxTailLength) &&
            r.IntIn(root, "", "offerMaxLength", s.offerMaxLength, 0, kMaxTailLength) &&
            r.MinMax("", "offerMinLength", s.offerMinLength, "offerMaxLength", s.offerMaxLength) &&
            r.FloatIn(root, "", "gameOverTimeout", s.gameOverTimeout, 0, kMaxSeconds) &&
            r.IntIn(root, "", "areaSize", s.areaSize, 1, static_cast<int>(kMaxWorld)) &&
            r.FloatIn(root, "", "warningSize", s.warningSize, kMinSize, kMaxWorld) &&
            r.FloatIn(root, "", "dangerSize", s.dangerSize, kMinSize, kMaxWorld) &&
            r.FloatIn(root, "", "dangerZoneTimer", s.dangerZoneTimer, 0, kMaxSeconds) &&
            r.FloatIn(root, "", "characterInitialScale", s.characterInitialScale, kMinSize, kMaxScale) &&
            r.FloatIn(root, "", "characterMaxSize", s.characterMaxSize, kMinSize, kMaxScale) &&
            r.IntIn(root, "", "reachMaxSizeScore", s.reachMaxSizeScore, 1, kMaxScore) &&
            r.IntIn(root, "", "characterLength", s.characterLength, 0, kMaxTailLength) &&
            r.FloatIn(root, "", "characterLengthForMaxWidth", s.characterLengthForMaxWidth, kMinSize, kMaxTailLength) &&
            r.FloatIn(root, "", "characterInitialWidth", s.characterInitialWidth, kMinSize, kMaxScale) &&
            r.FloatIn(root, "", "characterMaxWidth", s.characterMaxWidth, kMinSize, kMaxScale) &&
            r.FloatIn(root, "", "characterBornRadiusToHead", s.characterBornRadiusToHead, kMinSize, kMaxWorld) &&
            r.FloatIn(root, "", "playerBornRadius", s.playerBornRadius, kMinSize, kMaxWorld) &&
            r.FloatIn(root, "", "characterInitialSpeed", s.characterInitialSpeed, kMinSize, kMaxSpeed) &&
            r.FloatIn(root, "", "characterMidSpeed", s.characterMidSpeed, kMinSize, kMaxSpeed) &&
            r.FloatIn(root, "", "characterMaxSpeed", s.characterMaxSpeed, kMinSize, kMaxSpeed) &&
            r.IntIn(root, "", "reachMidSpeedScore", s.reachMidSpeedScore, 1, kMaxScore) &&
            r.IntIn(root, "", "reachMaxSpeedScore", s.reachMaxSpeedScore, 1, kMaxScore) &&
            r.FloatIn(root, "", "characterCheckRadius", s.characterCheckRadius, kMinSize, kMaxWorld) &&
            r.IntIn(root, "", "aiHitBoxCount", s.aiHitBoxCount, 1, kMaxSnakes) &&
            r.IntIn(root, "", "pointPerLength", s.pointPerLength, 1, kMaxPoints) &&
            r.FloatIn(root, "", "pointPerWidth", s.pointPerWidth, kMinSize, kMaxPoints) &&
            r.IntIn(root, "", "generateCollectibleBatchSize", s.generateCollectibleBatchSize, 1, kMaxPellets) &&
            r.IntIn(root, "", "initialCollectibleCount", s.initialCollectibleCount, 1, kMaxPellets) &&
            r.IntIn(root, "", "minimumCollectibleCountInArea", s.minimumCollectibleCountInArea, 0, kMaxPellets) &&
            r.IntIn(root, "", "initialCollectibleScore", s.initialCollectibleScore, 0, kMaxPoints) &&
            r.IntIn(root, "", "aiTotalUpdateFreq", s.aiTotalUpdateFreq, 1, kMaxCount) &&
            r.IntIn(root, "", "aiInitialTailLengthMin", s.aiInitialTailLengthMin, 0, kMaxTailLength) &&
            r.IntIn(root, "", "aiInitialTailLengthMax", s.aiInitialTailLengthMax, 0, kMaxTailLength) &&
            r.MinMax("", "aiInitialTailLengthMin", s.aiInitialTailLengthMin, "aiInitialTailLengthMax",
                     s.aiInitialTailLengthMax) &&
            // A negative stretch is a snake that idles at its length.
            r.IntIn(root, "", "aiAutoStretchTailMin", s.aiAutoStretchTailMin, -kMaxTailLength, kMaxTailLength) &&
            r.IntIn(root, "", "aiAutoStretchTailMax", s.aiAutoStretchTailMax, -kMaxTailLength, kMaxTailLength) &&
            r.MinMax("", "aiAutoStretchTailMin", s.aiAutoStretchTailMin, "aiAutoStretchTailMax",
                     s.aiAutoStretchTailMax) &&
            ReadRate(r, root, "rate", s.rate) && ReadRate(r, root, "laterRate", s.laterRate) &&
            r.IntIn(root, "", "aiCharacterCount", s.aiCharacterCount, 1, kMaxSnakes) &&
            r.FloatIn(root, "", "cameraAspect", s.cameraAspect, 0.1, 10.0);
  ok = ok && ReadDifficulty(r, root, s.difficultySettings);
  // The longer-start offer draws from [min, max) and shows its gain over the
  // normal start length: an empty range or a zero length has no offer to show.
  if (ok && s.offerMaxLength <= s.offerMinLength)
    ok = r.Fail("offerMaxLength", "must be greater than offerMinLength");
  if (ok && s.characterLength < 1) ok = r.Fail("characterLength", "must be at least 1");
  if (!ok) {
    result.error = r.Error();
    return result;
  }
  result.settings = std::move(s);
  return result;
}

ValuesLoadResult LoadValuesFile(const std::string& path) {
  return engine::LoadDataFile(path, &ParseValues);
}

std::string ValidateNickNames(std::string_view text, std::string_view source) {
  if (const std::size_t bad = engine::FirstMalformedUtf8(text); bad != std::string_view::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
    return fmt::format("{}: line {} is not UTF-8 text", source, line);
  }
  if (Values::SplitNames(text).empty()) return fmt::format("{}: holds no nickname", source);
  return {};
}

std::string LoadNickNamesFile(const std::string& path, std::string& text) {
  std::string error;
  std::optional<std::string> read = engine::ReadDataFile(path, error, kNickNamesMaxBytes);
  if (!read) return error;
  error = ValidateNickNames(*read, path);
  if (error.empty()) text = std::move(*read);
  return error;
}

}  // namespace vorple
