#include "match/ValuesLoader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/services/JsonDataFile.h"

namespace vorple {
namespace {

using nlohmann::json;
using engine::FieldRule;
using engine::JsonFieldReader;

bool ReadRate(JsonFieldReader& r, const json& root, std::string_view name, RatePopupValues& out) {
  const json* v = r.Object(root, "", name);
  return v && r.Int(*v, name, "afterSession", out.afterSession, FieldRule::Positive) &&
         r.Float(*v, name, "minGameTime", out.minGameTime, FieldRule::Positive);
}

bool ReadDifficulty(JsonFieldReader& r, const json& root, std::vector<BestScoreDifficulty>& out) {
  const json* rows = r.Field(root, "", "difficultySettings");
  if (!rows) return false;
  if (!rows->is_array()) return r.Fail("difficultySettings", "must be a list");
  if (rows->empty()) return r.Fail("difficultySettings", "needs at least one row");
  out.clear();
  for (size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    const std::string base = fmt::format("difficultySettings[{}]", i);
    if (!row.is_object()) return r.Fail(base, "must be an object");
    BestScoreDifficulty d;
    if (!r.Int(row, base, "BestScore", d.BestScore) ||
        !r.Int(row, base, "KillInterval", d.KillInterval, FieldRule::NonNegative) ||
        !r.Int(row, base, "EvadeInterval", d.EvadeInterval, FieldRule::NonNegative))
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
  constexpr FieldRule P = FieldRule::Positive, N = FieldRule::NonNegative;
  bool ok = r.Float(root, "", "initialCameraSize", s.initialCameraSize, P) &&
            r.Float(root, "", "notifierWaitTime", s.notifierWaitTime, N) &&
            r.Int(root, "", "reviveDuration", s.reviveDuration, N) &&
            r.Int(root, "", "offerMinLength", s.offerMinLength, N) &&
            r.Int(root, "", "offerMaxLength", s.offerMaxLength, N) &&
            r.Float(root, "", "gameOverTimeout", s.gameOverTimeout, N) &&
            r.Int(root, "", "areaSize", s.areaSize, P) &&
            r.Float(root, "", "warningSize", s.warningSize, P) &&
            r.Float(root, "", "dangerSize", s.dangerSize, P) &&
            r.Float(root, "", "dangerZoneTimer", s.dangerZoneTimer, N) &&
            r.Float(root, "", "characterInitialScale", s.characterInitialScale, P) &&
            r.Float(root, "", "characterMaxSize", s.characterMaxSize, P) &&
            r.Int(root, "", "reachMaxSizeScore", s.reachMaxSizeScore, P) &&
            r.Int(root, "", "characterLength", s.characterLength, N) &&
            r.Float(root, "", "characterLengthForMaxWidth", s.characterLengthForMaxWidth, P) &&
            r.Float(root, "", "characterInitialWidth", s.characterInitialWidth, P) &&
            r.Float(root, "", "characterMaxWidth", s.characterMaxWidth, P) &&
            r.Float(root, "", "characterBornRadiusToHead", s.characterBornRadiusToHead, P) &&
            r.Float(root, "", "playerBornRadius", s.playerBornRadius, P) &&
            r.Float(root, "", "characterInitialSpeed", s.characterInitialSpeed, P) &&
            r.Float(root, "", "characterMidSpeed", s.characterMidSpeed, P) &&
            r.Float(root, "", "characterMaxSpeed", s.characterMaxSpeed, P) &&
            r.Int(root, "", "reachMidSpeedScore", s.reachMidSpeedScore, P) &&
            r.Int(root, "", "reachMaxSpeedScore", s.reachMaxSpeedScore, P) &&
            r.Float(root, "", "characterCheckRadius", s.characterCheckRadius, P) &&
            r.Int(root, "", "aiHitBoxCount", s.aiHitBoxCount, P) &&
            r.Int(root, "", "pointPerLength", s.pointPerLength, P) &&
            r.Float(root, "", "pointPerWidth", s.pointPerWidth, P) &&
            r.Int(root, "", "generateCollectibleBatchSize", s.generateCollectibleBatchSize, P) &&
            r.Int(root, "", "initialCollectibleCount", s.initialCollectibleCount, P) &&
            r.Int(root, "", "minimumCollectibleCountInArea", s.minimumCollectibleCountInArea, N) &&
            r.Int(root, "", "initialCollectibleScore", s.initialCollectibleScore, N) &&
            r.Int(root, "", "aiTotalUpdateFreq", s.aiTotalUpdateFreq, P) &&
            r.Int(root, "", "aiInitialTailLengthMin", s.aiInitialTailLengthMin, N) &&
            r.Int(root, "", "aiInitialTailLengthMax", s.aiInitialTailLengthMax, N) &&
            r.Int(root, "", "aiAutoStretchTailMin", s.aiAutoStretchTailMin) &&
            r.Int(root, "", "aiAutoStretchTailMax", s.aiAutoStretchTailMax) &&
            ReadRate(r, root, "rate", s.rate) && ReadRate(r, root, "laterRate", s.laterRate) &&
            r.Int(root, "", "aiCharacterCount", s.aiCharacterCount, P) &&
            r.Float(root, "", "cameraAspect", s.cameraAspect, P);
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
  if (Values::SplitNames(text).empty()) return fmt::format("{}: holds no nickname", source);
  return {};
}

}  // namespace vorple
