/*
 * Turns the text of a steering file into an AISteeringSettings, one named group at a time.
 * LoadAISteeringFile hands ParseAISteering to the engine's file loader; the parser gets the root
 * object under a depth limit, then runs ReadContext and ReadBehaviours over one shared
 * JsonFieldReader. The checks are chained with && and ||, so reading stops at the first field
 * refused and the reader's error is about that field. Values collect in a local settings object
 * that reaches the result only when both passes succeed, so a failed load hands out no half-read
 * set-up.
 */
#include "arena/AISteeringLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/services/JsonDataFile.h"

namespace vorple {
namespace {

using nlohmann::json;
using engine::FieldRule;
using engine::JsonFieldReader;

// A settings file is a few flat objects: anything deeper is not one.
constexpr int kMaxDepth = 8;
// Radii, weights, factors and angles are small: a radius past the widest
// arena makes every decision scan everything, and the rest only weigh
// directions against each other. A positive value is at least kMinPositive.
constexpr double kMaxValue = 1000.0;
constexpr double kMinPositive = 0.001;
constexpr double kMaxWorld = 10000.0;  // a point anywhere in the widest arena

// The rule moves only the lower bound; the upper one is kMaxValue either way. A value of 0.0005 is
// refused as Positive but passes as NonNegative.
bool Float(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key, float& out,
           FieldRule rule) {
  return r.FloatIn(obj, group, key, out, rule == FieldRule::Positive ? kMinPositive : 0.0, kMaxValue);
}

// Two directions are at most 180 degrees apart, so that replaces kMaxValue as the ceiling. Zero is
// refused here; shadowSpreadDegrees goes through Float instead, where zero is allowed.
bool Degrees(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key, float& out) {
  return r.FloatIn(obj, group, key, out, kMinPositive, 180.0);
}

bool Point(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key, engine::Vec2& out) {
  const json* v = r.Field(obj, group, key);
  if (!v) return false;
  const std::string path = JsonFieldReader::Path(group, key);
  // The order matters: the array and size tests guard the indexing, and the number tests guard
  // get<double>(), which throws on a value of another type.
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    return r.Fail(path, "must be a list of two numbers [x, y]");
  const double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
  // Compared as doubles, before narrowing to float. A coordinate of exactly 10000 still passes,
  // and the negated form would also refuse a NaN, since it fails every comparison.
  if (!(std::fabs(x) <= kMaxWorld && std::fabs(y) <= kMaxWorld))
    return r.Fail(path, fmt::format("must lie within {} of the centre on each axis", kMaxWorld));
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

bool ReadContext(JsonFieldReader& r, const json& root, AISteeringSettings& s) {
  constexpr FieldRule P = FieldRule::Positive, N = FieldRule::NonNegative;
  const json* c = r.Object(root, "", "Context");
  if (!c) return false;
  std::string mode;
  if (!r.Text(*c, "Context", "mode", mode)) return false;
  // The match is exact, including case: "fourway" is an error and does not fall back to either
  // mode.
  if (mode == "FourWay") s.fourWay = true;
  else if (mode == "Interpolated") s.fourWay = false;
  else return r.Fail("Context.mode", "must be \"FourWay\" or \"Interpolated\"");
  return r.IntIn(*c, "Context", "slots", s.slots, 8, 32) &&
         Float(r, *c, "Context", "dangerThreshold", s.dangerThreshold, P) &&
         Float(r, *c, "Context", "momentumWeight", s.momentumWeight, N) &&
         Float(r, *c, "Context", "commitment", s.commitment, N) &&
         Float(r, *c, "Context", "reopenFactor", s.reopenFactor, P) &&
         Float(r, *c, "Context", "shadowSpreadDegrees", s.shadowSpreadDegrees, N);
}

bool ReadBehaviours(JsonFieldReader& r, const json& root, AISteeringSettings& s) {
  constexpr FieldRule P = FieldRule::Positive, N = FieldRule::NonNegative;
  const json* d = r.Object(root, "", "aimDanger");
  // The null test must stay first, since it keeps the later terms from dereferencing a group that
  // was not found. The groups below follow the same pattern.
  if (!d || !Float(r, *d, "aimDanger", "outerRadius", s.dangerOuterRadius, P) ||
      !Float(r, *d, "aimDanger", "weight", s.dangerWeight, P) ||
      !Float(r, *d, "aimDanger", "bodyHalfWidth", s.dangerBodyHalfWidth, N))
    return false;
  const json* i = r.Object(root, "", "aimInterest");
  if (!i || !Float(r, *i, "aimInterest", "outerRadius", s.interestOuterRadius, P) ||
      !Float(r, *i, "aimInterest", "weight", s.interestWeight, P) ||
      !Degrees(r, *i, "aimInterest", "spreadDegrees", s.interestSpreadDegrees) ||
      !Float(r, *i, "aimInterest", "clearance", s.interestClearance, N))
    return false;
  const json* f = r.Object(root, "", "aimFollow");
  if (!f || !Point(r, *f, "aimFollow", "target", s.followTarget) ||
      !Float(r, *f, "aimFollow", "radius", s.followRadius, N) ||
      !Float(r, *f, "aimFollow", "weight", s.followWeight, P) ||
      !Degrees(r, *f, "aimFollow", "spreadDegrees", s.followSpreadDegrees) ||
      !Degrees(r, *f, "aimFollow", "awayDegrees", s.followAwayDegrees) ||
      !Float(r, *f, "aimFollow", "awayDanger", s.followAwayDanger, N))
    return false;
  const json* e = r.Object(root, "", "EvadeFromPlayer");
  if (!e) return false;
  // Only checked, then dropped: no setting holds this text, and AttachAISteering receives the
  // evaded object as a pointer.
  std::string evaded;
  if (!r.Text(*e, "EvadeFromPlayer", "evaded", evaded)) return false;
  // The one object a snake evades is the player's snake; the field says so
  // in the data rather than leaving it to the scene code alone.
  if (evaded != "player") return r.Fail("EvadeFromPlayer.evaded", "must be \"player\"");
  return Float(r, *e, "EvadeFromPlayer", "outerRadius", s.evadeOuterRadius, P) &&
         Float(r, *e, "EvadeFromPlayer", "weight", s.evadeWeight, P);
}

}  // namespace

AISteeringLoadResult ParseAISteering(std::string_view jsonText, std::string_view source) {
  AISteeringLoadResult result;
  const std::optional<json> root = engine::ParseDataObject(jsonText, source, result.error, kMaxDepth);
  if (!root) return result;
  JsonFieldReader r(source);
  // Starts out with the struct's defaults, but success requires every field to be read, so no
  // default shows through in a loaded set-up.
  AISteeringSettings s;
  if (!ReadContext(r, *root, s) || !ReadBehaviours(r, *root, s)) {
    result.error = r.Error();
    return result;
  }
  result.settings = s;
  return result;
}

AISteeringLoadResult LoadAISteeringFile(const std::string& path) {
  return engine::LoadDataFile(path, &ParseAISteering);
}

}  // namespace vorple
