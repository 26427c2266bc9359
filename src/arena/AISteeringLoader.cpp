#include "arena/AISteeringLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vorple {
namespace {

using nlohmann::json;

enum class Rule { Any, Positive, NonNegative };

// Reads the fields of one object of the file; the first failure is kept.
struct Reader {
  std::string_view source;
  std::string error;

  bool Fail(std::string_view path, std::string_view what) {
    if (error.empty()) error = fmt::format("{}: field '{}' {}", source, path, what);
    return false;
  }

  const json* Object(const json& parent, std::string_view name) {
    auto it = parent.find(name);
    if (it == parent.end()) return Fail(name, "is missing"), nullptr;
    if (!it->is_object()) return Fail(name, "must be an object"), nullptr;
    return &*it;
  }

  const json* Field(const json& obj, std::string_view group, std::string_view name) {
    auto it = obj.find(name);
    if (it == obj.end()) return Fail(fmt::format("{}.{}", group, name), "is missing"), nullptr;
    return &*it;
  }

  bool Float(const json& obj, std::string_view group, std::string_view name, float& out, Rule rule) {
    const json* v = Field(obj, group, name);
    if (!v) return false;
    const std::string path = fmt::format("{}.{}", group, name);
    if (!v->is_number()) return Fail(path, "must be a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1.0e6) return Fail(path, "is out of range");
    if (rule == Rule::Positive && !(d > 0.0)) return Fail(path, "must be greater than 0");
    if (rule == Rule::NonNegative && !(d >= 0.0)) return Fail(path, "must not be negative");
    out = static_cast<float>(d);
    return true;
  }

  bool Degrees(const json& obj, std::string_view group, std::string_view name, float& out) {
    if (!Float(obj, group, name, out, Rule::Positive)) return false;
    if (out > 180.0f) return Fail(fmt::format("{}.{}", group, name), "must be at most 180 degrees");
    return true;
  }

  bool Int(const json& obj, std::string_view group, std::string_view name, int& out, int lo, int hi) {
    const json* v = Field(obj, group, name);
    if (!v) return false;
    const std::string path = fmt::format("{}.{}", group, name);
    if (!v->is_number_integer()) return Fail(path, "must be a whole number");
    const auto n = v->get<int64_t>();
    if (n < lo || n > hi) return Fail(path, fmt::format("must lie in [{}, {}]", lo, hi));
    out = static_cast<int>(n);
    return true;
  }

  bool Point(const json& obj, std::string_view group, std::string_view name, engine::Vec2& out) {
    const json* v = Field(obj, group, name);
    if (!v) return false;
    const std::string path = fmt::format("{}.{}", group, name);
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return Fail(path, "must be a list of two numbers [x, y]");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) return Fail(path, "is out of range");
    return true;
  }

  bool Text(const json& obj, std::string_view group, std::string_view name, std::string& out) {
    const json* v = Field(obj, group, name);
    if (!v) return false;
    if (!v->is_string()) return Fail(fmt::format("{}.{}", group, name), "must be a text");
    out = v->get<std::string>();
    return true;
  }
};

bool ReadContext(Reader& r, const json& root, AISteeringSettings& s) {
  const json* c = r.Object(root, "Context");
  if (!c) return false;
  std::string mode;
  if (!r.Text(*c, "Context", "mode", mode)) return false;
  if (mode == "FourWay") s.fourWay = true;
  else if (mode == "Interpolated") s.fourWay = false;
  else return r.Fail("Context.mode", "must be \"FourWay\" or \"Interpolated\"");
  return r.Int(*c, "Context", "slots", s.slots, 8, 32) &&
         r.Float(*c, "Context", "dangerThreshold", s.dangerThreshold, Rule::Positive) &&
         r.Float(*c, "Context", "momentumWeight", s.momentumWeight, Rule::NonNegative) &&
         r.Float(*c, "Context", "commitment", s.commitment, Rule::NonNegative) &&
         r.Float(*c, "Context", "reopenFactor", s.reopenFactor, Rule::Positive) &&
         r.Float(*c, "Context", "shadowSpreadDegrees", s.shadowSpreadDegrees, Rule::NonNegative);
}

bool ReadBehaviours(Reader& r, const json& root, AISteeringSettings& s) {
  constexpr Rule P = Rule::Positive, N = Rule::NonNegative;
  const json* d = r.Object(root, "aimDanger");
  if (!d || !r.Float(*d, "aimDanger", "outerRadius", s.dangerOuterRadius, P) ||
      !r.Float(*d, "aimDanger", "weight", s.dangerWeight, P) ||
      !r.Float(*d, "aimDanger", "bodyHalfWidth", s.dangerBodyHalfWidth, N))
    return false;
  const json* i = r.Object(root, "aimInterest");
  if (!i || !r.Float(*i, "aimInterest", "outerRadius", s.interestOuterRadius, P) ||
      !r.Float(*i, "aimInterest", "weight", s.interestWeight, P) ||
      !r.Degrees(*i, "aimInterest", "spreadDegrees", s.interestSpreadDegrees) ||
      !r.Float(*i, "aimInterest", "clearance", s.interestClearance, N))
    return false;
  const json* f = r.Object(root, "aimFollow");
  if (!f || !r.Point(*f, "aimFollow", "target", s.followTarget) ||
      !r.Float(*f, "aimFollow", "radius", s.followRadius, N) ||
      !r.Float(*f, "aimFollow", "weight", s.followWeight, P) ||
      !r.Degrees(*f, "aimFollow", "spreadDegrees", s.followSpreadDegrees) ||
      !r.Degrees(*f, "aimFollow", "awayDegrees", s.followAwayDegrees) ||
      !r.Float(*f, "aimFollow", "awayDanger", s.followAwayDanger, N))
    return false;
  const json* e = r.Object(root, "EvadeFromPlayer");
  if (!e) return false;
  std::string evaded;
  if (!r.Text(*e, "EvadeFromPlayer", "evaded", evaded)) return false;
  // The one object a snake evades is the player's snake; the field says so
  // in the data rather than leaving it to the scene code alone.
  if (evaded != "player") return r.Fail("EvadeFromPlayer.evaded", "must be \"player\"");
  return r.Float(*e, "EvadeFromPlayer", "outerRadius", s.evadeOuterRadius, P) &&
         r.Float(*e, "EvadeFromPlayer", "weight", s.evadeWeight, P);
}

}  // namespace

AISteeringLoadResult ParseAISteering(std::string_view jsonText, std::string_view source) {
  AISteeringLoadResult result;
  // A settings file is a few flat objects: anything deeper is not one (and
  // would only cost stack in the parser's callers).
  int deepest = 0;
  const json root = json::parse(
      jsonText,
      [&](int d, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)
          deepest = std::max(deepest, d + 1);
        return deepest <= 8;
      },
      false);
  if (deepest > 8) {
    result.error = fmt::format("{}: nested deeper than 8 levels", source);
    return result;
  }
  if (root.is_discarded()) {
    result.error = fmt::format("{}: not valid JSON", source);
    return result;
  }
  if (!root.is_object()) {
    result.error = fmt::format("{}: the top level must be an object", source);
    return result;
  }
  Reader r{source, {}};
  AISteeringSettings s;
  if (!ReadContext(r, root, s) || !ReadBehaviours(r, root, s)) {
    result.error = r.error;
    return result;
  }
  result.settings = s;
  return result;
}

AISteeringLoadResult LoadAISteeringFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    AISteeringLoadResult r;
    r.error = fmt::format("{}: cannot be read", path);
    return r;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return ParseAISteering(buf.str(), path);
}

}  // namespace vorple
