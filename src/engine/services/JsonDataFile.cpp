/*
 * Reads a small JSON file in three stages: a capped read of the bytes, a parse that also refuses
 * deep nesting and repeated keys, and a reader that pulls typed fields out of the resulting tree.
 * The first two return nothing and fill the caller's error text on failure. The reader keeps its
 * own first error, and its getters write their output only after the last check has passed. They
 * build on one another: Field finds the member, WholeNumber serves Int and IntIn, and DoubleIn
 * serves FloatIn.
 */
#include "engine/services/JsonDataFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

namespace engine {

std::optional<std::string> ReadDataFile(const std::string& path, std::string& error, std::size_t maxBytes) {
  // A folder opens as a stream that reads nothing, and a pipe could block
  // start-up for good: only a regular file is data.
  std::error_code ec;
  // Left closed when the path is missing or is not a regular file, so both cases end in the one
  // message below.
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    error = fmt::format("{}: cannot be read", path);
    return std::nullopt;
  }
  // Read one byte past the cap so an over-long file is told apart from one
  // exactly at it, without trusting a size the file system reports.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Running out of data sets eof and fail but not bad, and it is the normal outcome here because
  // the buffer is larger than an allowed file. Testing fail() instead would refuse every file
  // within the cap.
  if (in.bad()) {
    error = fmt::format("{}: cannot be read", path);
    return std::nullopt;
  }
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got > maxBytes) {
    error = fmt::format("{}: is larger than {} bytes", path, maxBytes);
    return std::nullopt;
  }
  // Cuts off the unused zero bytes, which the parser would otherwise meet as NULs. An empty file
  // comes back as an empty string, not as a failure; ParseDataObject then refuses it as invalid
  // JSON.
  text.resize(got);
  return text;
}

std::optional<nlohmann::json> ParseDataObject(std::string_view text, std::string_view source, std::string& error,
                                              int maxDepth) {
  using nlohmann::json;
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = fmt::format("{}: holds a NUL byte at offset {}", source, nul);
    return std::nullopt;
  }
  // Counts levels from 1 while the parser's depth starts at 0: in {"a":[1]} the root gives 1 and
  // the list gives 2. It only grows, so once past the cap the callback returns false for the rest
  // of the parse.
  int deepest = 0;
  // The keys met so far in each object still open, innermost last.
  std::vector<std::set<std::string>> openObjects;
  // Optional rather than a plain string because an empty key is legal JSON and can be repeated
  // too. Only the first repeated key is kept.
  std::optional<std::string> twice;
  // Returning false discards the value being built, so nothing deeper than
  // the cap ever becomes a tree.
  json root = json::parse(
      text,
      [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
          case json::parse_event_t::object_start:
            openObjects.emplace_back();
            [[fallthrough]];
          case json::parse_event_t::array_start:
            deepest = std::max(deepest, depth + 1);
            break;
          // Closing an object forgets its keys, so siblings may share names:
          // {"a":{"x":1},"b":{"x":2}} passes, while {"x":1,"x":2} is refused.
          case json::parse_event_t::object_end:
            if (!openObjects.empty()) openObjects.pop_back();
            break;
          case json::parse_event_t::key:
            if (!openObjects.empty() && parsed.is_string() &&
                !openObjects.back().insert(parsed.get<std::string>()).second && !twice)
              twice = parsed.get<std::string>();
            break;
          default:
            break;
        }
        return deepest <= maxDepth && !twice;
      },
      false);
  // Both refusals made by the callback are reported before the syntax and top-level checks. They
  // leave no usable tree either, and the later checks would give the wrong reason for it.
  if (deepest > maxDepth) {
    error = fmt::format("{}: nested deeper than {} levels", source, maxDepth);
    return std::nullopt;
  }
  if (twice) {
    error = fmt::format("{}: key '{}' appears twice in one object", source, *twice);
    return std::nullopt;
  }
  if (root.is_discarded()) {
    error = fmt::format("{}: not valid JSON", source);
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = fmt::format("{}: the top level must be an object", source);
    return std::nullopt;
  }
  return root;
}

bool JsonFieldReader::Fail(std::string_view path, std::string_view what) {
  if (error_.empty()) error_ = fmt::format("{}: field '{}' {}", source_, path, what);
  return false;
}

std::string JsonFieldReader::Path(std::string_view group, std::string_view key) {
  return group.empty() ? std::string(key) : fmt::format("{}.{}", group, key);
}

// The pointer leads into `obj` and is good only while that tree lives unchanged. An `obj` that is
// not an object has no members, so it also reports "is missing". The comma in the return records
// the failure and then yields nullptr.
const JsonFieldReader::json* JsonFieldReader::Field(const json& obj, std::string_view group, std::string_view key) {
  auto it = obj.find(key);
  if (it == obj.end()) return Fail(Path(group, key), "is missing"), nullptr;
  return &*it;
}

const JsonFieldReader::json* JsonFieldReader::Object(const json& obj, std::string_view group, std::string_view key) {
  const json* v = Field(obj, group, key);
  if (v && !v->is_object()) return Fail(Path(group, key), "must be an object"), nullptr;
  return v;
}

// Goes by how the parser stored the number: 3 passes, but 3.0 is stored as floating point and
// refused. The result is 64 bits wide so that callers can test their range before narrowing.
bool JsonFieldReader::WholeNumber(const json& obj, std::string_view group, std::string_view key, std::int64_t& n) {
  const json* v = Field(obj, group, key);
  if (!v) return false;
  if (!v->is_number_integer()) return Fail(Path(group, key), "must be a whole number");
  // An unsigned value past the signed range is clamped, not wrapped, so
  // the range checks below still see it as too large.
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    n = INT64_MAX;
  else
    n = v->get<std::int64_t>();
  return true;
}

// The int range is tested before the rule, so -3000000000 reports "is out of range" even where the
// rule is NonNegative.
bool JsonFieldReader::Int(const json& obj, std::string_view group, std::string_view key, int& out, FieldRule rule) {
  std::int64_t n = 0;
  if (!WholeNumber(obj, group, key, n)) return false;
  if (n < INT32_MIN || n > INT32_MAX) return Fail(Path(group, key), "is out of range");
  if (rule == FieldRule::Positive && n <= 0) return Fail(Path(group, key), "must be greater than 0");
  if (rule == FieldRule::NonNegative && n < 0) return Fail(Path(group, key), "must not be negative");
  out = static_cast<int>(n);
  return true;
}

bool JsonFieldReader::IntIn(const json& obj, std::string_view group, std::string_view key, int& out, int lo, int hi) {
  std::int64_t n = 0;
  if (!WholeNumber(obj, group, key, n)) return false;
  if (n < lo || n > hi) return Fail(Path(group, key), fmt::format("must lie in [{}, {}]", lo, hi));
  out = static_cast<int>(n);
  return true;
}

bool JsonFieldReader::FloatIn(const json& obj, std::string_view group, std::string_view key, float& out, double lo,
                              double hi) {
  // Compared before the conversion to float, so the bound is the one written.
  double d = 0.0;
  // With hi = 0.1 the text 0.1 passes here; as a float it becomes about 0.1000000015, which would
  // fail the same test.
  if (!DoubleIn(obj, group, key, d, lo, hi)) return false;
  out = static_cast<float>(d);
  return true;
}

bool JsonFieldReader::DoubleIn(const json& obj, std::string_view group, std::string_view key, double& out, double lo,
                               double hi) {
  const json* v = Field(obj, group, key);
  if (!v) return false;
  if (!v->is_number()) return Fail(Path(group, key), "must be a number");
  const double d = v->get<double>();
  // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
  // refused as well.
  if (!(d >= lo && d <= hi)) return Fail(Path(group, key), fmt::format("must lie in [{}, {}]", lo, hi));
  out = d;
  return true;
}

// Takes values already read, so call it after both getters have succeeded. Equal values pass, and
// a failure is filed under the maximum's key.
bool JsonFieldReader::MinMax(std::string_view group, std::string_view minKey, double min, std::string_view maxKey,
                             double max) {
  if (max < min) return Fail(Path(group, maxKey), fmt::format("must not be less than '{}'", Path(group, minKey)));
  return true;
}

// Checks only the list itself: an empty one passes, and the type of each entry is left to the
// caller.
const JsonFieldReader::json* JsonFieldReader::List(const json& obj, std::string_view group, std::string_view key,
                                                   std::size_t maxItems) {
  const json* v = Field(obj, group, key);
  if (!v) return nullptr;
  if (!v->is_array()) return Fail(Path(group, key), "must be a list"), nullptr;
  if (v->size() > maxItems) return Fail(Path(group, key), fmt::format("holds more than {} entries", maxItems)), nullptr;
  return v;
}

// Differs from FloatIn in bounding the size and sign rather than an interval. With the default
// bound, 1e39 is refused because it lies past the largest float, about 3.4e38.
bool JsonFieldReader::Float(const json& obj, std::string_view group, std::string_view key, float& out, FieldRule rule,
                            double maxMagnitude) {
  const json* v = Field(obj, group, key);
  if (!v) return false;
  if (!v->is_number()) return Fail(Path(group, key), "must be a number");
  const double d = v->get<double>();
  // Text cannot spell NaN or infinity, but a value built in code can, and a
  // double past float range would become infinity on conversion.
  if (!std::isfinite(d) || std::fabs(d) > maxMagnitude) return Fail(Path(group, key), "is out of range");
  if (rule == FieldRule::Positive && !(d > 0.0)) return Fail(Path(group, key), "must be greater than 0");
  if (rule == FieldRule::NonNegative && !(d >= 0.0)) return Fail(Path(group, key), "must not be negative");
  out = static_cast<float>(d);
  return true;
}

// Any string passes, including an empty one; a caller that needs content or a length limit must
// test for it.
bool JsonFieldReader::Text(const json& obj, std::string_view group, std::string_view key, std::string& out) {
  const json* v = Field(obj, group, key);
  if (!v) return false;
  if (!v->is_string()) return Fail(Path(group, key), "must be a text");
  out = v->get<std::string>();
  return true;
}

}  // namespace engine
