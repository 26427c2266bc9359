#include "match/ValuesLoader.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vorple {
namespace {

using nlohmann::json;

// Depth beyond which the data cannot be a settings file.
constexpr int kMaxDepth = 16;

enum class Rule { Any, Positive, NonNegative };

struct Reader {
  const json& root;
  std::string_view source;
  std::string error;

  bool Fail(std::string_view path, std::string_view what) {
    if (error.empty()) error = fmt::format("{}: field '{}' {}", source, path, what);
    return false;
  }

  const json* Field(const json& obj, std::string_view path, std::string_view name) {
    auto it = obj.find(name);
    if (it == obj.end()) {
      Fail(path, "is missing");
      return nullptr;
    }
    return &*it;
  }

  bool Int(const json& obj, std::string_view path, std::string_view name, int& out, Rule rule = Rule::Any) {
    const json* v = Field(obj, path, name);
    if (!v) return false;
    if (!v->is_number_integer()) return Fail(path, "must be a whole number");
    const auto n = v->get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return Fail(path, "is out of range");
    if (rule == Rule::Positive && n <= 0) return Fail(path, "must be greater than 0");
    if (rule == Rule::NonNegative && n < 0) return Fail(path, "must not be negative");
    out = static_cast<int>(n);
    return true;
  }

  bool Float(const json& obj, std::string_view path, std::string_view name, float& out, Rule rule = Rule::Any) {
    const json* v = Field(obj, path, name);
    if (!v) return false;
    if (!v->is_number()) return Fail(path, "must be a number");
    const double d = v->get<double>();
    if (rule == Rule::Positive && !(d > 0.0)) return Fail(path, "must be greater than 0");
    if (rule == Rule::NonNegative && !(d >= 0.0)) return Fail(path, "must not be negative");
    out = static_cast<float>(d);
    return true;
  }

  bool Rate(std::string_view name, RatePopupValues& out) {
    const json* v = Field(root, name, name);
    if (!v) return false;
    if (!v->is_object()) return Fail(name, "must be an object");
    const std::string a = fmt::format("{}.afterSession", name);
    const std::string b = fmt::format("{}.minGameTime", name);
    return Int(*v, a, "afterSession", out.afterSession, Rule::Positive) &&
           Float(*v, b, "minGameTime", out.minGameTime, Rule::Positive);
  }
};

bool DepthWithin(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return false;
    } else if (c == '}' || c == ']') --depth;
  }
  return true;
}

}  // namespace

ValuesLoadResult ParseValues(std::string_view jsonText, std::string_view source) {
  ValuesLoadResult result;
  if (!DepthWithin(jsonText)) {
    result.error = fmt::format("{}: nested deeper than {} levels", source, kMaxDepth);
    return result;
  }
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) {
    result.error = fmt::format("{}: not valid JSON", source);
    return result;
  }
  if (!root.is_object()) {
    result.error = fmt::format("{}: the top level must be an object", source);
    return result;
  }
  Reader r{root, source, {}};
  ValuesSettings s;
  constexpr Rule P = Rule::Positive, N = Rule::NonNegative;
  bool ok = r.Float(root, "initialCameraSize", "initialCameraSize", s.initialCameraSize, P) &&
            r.Float(root, "notifierWaitTime", "notifierWaitTime", s.notifierWaitTime, N) &&
            r.Int(root, "reviveDuration", "reviveDuration", s.reviveDuration, N) &&
            r.Int(root, "offerMinLength", "offerMinLength", s.offerMinLength, N) &&
            r.Int(root, "offerMaxLength", "offerMaxLength", s.offerMaxLength, N) &&
            r.Float(root, "gameOverTimeout", "gameOverTimeout", s.gameOverTimeout, N) &&
            r.Int(root, "areaSize", "areaSize", s.areaSize, P) &&
            r.Float(root, "warningSize", "warningSize", s.warningSize, P) &&
            r.Float(root, "dangerSize", "dangerSize", s.dangerSize, P) &&
            r.Float(root, "dangerZoneTimer", "dangerZoneTimer", s.dangerZoneTimer, N) &&
            r.Float(root, "characterInitialScale", "characterInitialScale", s.characterInitialScale, P) &&
            r.Float(root, "characterMaxSize", "characterMaxSize", s.characterMaxSize, P) &&
            r.Int(root, "reachMaxSizeScore", "reachMaxSizeScore", s.reachMaxSizeScore, P) &&
            r.Int(root, "characterLength", "characterLength", s.characterLength, N) &&
            r.Float(root, "characterLengthForMaxWidth", "characterLengthForMaxWidth",
                    s.characterLengthForMaxWidth, P) &&
            r.Float(root, "characterInitialWidth", "characterInitialWidth", s.characterInitialWidth, P) &&
            r.Float(root, "characterMaxWidth", "characterMaxWidth", s.characterMaxWidth, P) &&
            r.Float(root, "characterBornRadiusToHead", "characterBornRadiusToHead", s.characterBornRadiusToHead,
                    P) &&
            r.Float(root, "playerBornRadius", "playerBornRadius", s.playerBornRadius, P) &&
            r.Float(root, "characterInitialSpeed", "characterInitialSpeed", s.characterInitialSpeed, P) &&
            r.Float(root, "characterMidSpeed", "characterMidSpeed", s.characterMidSpeed, P) &&
            r.Float(root, "characterMaxSpeed", "characterMaxSpeed", s.characterMaxSpeed, P) &&
            r.Int(root, "reachMidSpeedScore", "reachMidSpeedScore", s.reachMidSpeedScore, P) &&
            r.Int(root, "reachMaxSpeedScore", "reachMaxSpeedScore", s.reachMaxSpeedScore, P) &&
            r.Float(root, "characterCheckRadius", "characterCheckRadius", s.characterCheckRadius, P) &&
            r.Int(root, "aiHitBoxCount", "aiHitBoxCount", s.aiHitBoxCount, P) &&
            r.Int(root, "pointPerLength", "pointPerLength", s.pointPerLength, P) &&
            r.Float(root, "pointPerWidth", "pointPerWidth", s.pointPerWidth, P) &&
            r.Int(root, "generateCollectibleBatchSize", "generateCollectibleBatchSize",
                  s.generateCollectibleBatchSize, P) &&
            r.Int(root, "initialCollectibleCount", "initialCollectibleCount", s.initialCollectibleCount, P) &&
            r.Int(root, "minimumCollectibleCountInArea", "minimumCollectibleCountInArea",
                  s.minimumCollectibleCountInArea, N) &&
            r.Int(root, "initialCollectibleScore", "initialCollectibleScore", s.initialCollectibleScore, N) &&
            r.Int(root, "aiTotalUpdateFreq", "aiTotalUpdateFreq", s.aiTotalUpdateFreq, P) &&
            r.Int(root, "aiInitialTailLengthMin", "aiInitialTailLengthMin", s.aiInitialTailLengthMin, N) &&
            r.Int(root, "aiInitialTailLengthMax", "aiInitialTailLengthMax", s.aiInitialTailLengthMax, N) &&
            r.Int(root, "aiAutoStretchTailMin", "aiAutoStretchTailMin", s.aiAutoStretchTailMin) &&
            r.Int(root, "aiAutoStretchTailMax", "aiAutoStretchTailMax", s.aiAutoStretchTailMax) &&
            r.Rate("rate", s.rate) && r.Rate("laterRate", s.laterRate) &&
            r.Int(root, "aiCharacterCount", "aiCharacterCount", s.aiCharacterCount, P) &&
            r.Float(root, "cameraAspect", "cameraAspect", s.cameraAspect, P);
  if (ok) {
    const json* rows = r.Field(root, "difficultySettings", "difficultySettings");
    if (!rows) ok = false;
    else if (!rows->is_array()) ok = r.Fail("difficultySettings", "must be a list");
    else if (rows->empty()) ok = r.Fail("difficultySettings", "needs at least one row");
    else {
      s.difficultySettings.clear();
      for (size_t i = 0; ok && i < rows->size(); ++i) {
        const json& row = (*rows)[i];
        const std::string base = fmt::format("difficultySettings[{}]", i);
        if (!row.is_object()) {
          ok = r.Fail(base, "must be an object");
          break;
        }
        BestScoreDifficulty d;
        ok = r.Int(row, base + ".BestScore", "BestScore", d.BestScore) &&
             r.Int(row, base + ".KillInterval", "KillInterval", d.KillInterval, N) &&
             r.Int(row, base + ".EvadeInterval", "EvadeInterval", d.EvadeInterval, N);
        if (ok) s.difficultySettings.push_back(d);
      }
    }
  }
  if (!ok) {
    result.error = r.error;
    return result;
  }
  result.settings = std::move(s);
  return result;
}

ValuesLoadResult LoadValuesFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ValuesLoadResult r;
    r.error = fmt::format("{}: cannot be read", path);
    return r;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return ParseValues(buf.str(), path);
}

std::string ValidateNickNames(std::string_view text, std::string_view source) {
  if (Values::SplitNames(text).empty()) return fmt::format("{}: holds no nickname", source);
  return {};
}

}  // namespace vorple
