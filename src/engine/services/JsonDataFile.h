#pragma once
// The game's data files (tuning, steering, catalogues) are small JSON objects
// read at start-up. They are outside input all the same: a file is read only
// up to a size cap, nesting past a small depth is refused while parsing (the
// library's dump and compare recurse, so a deep file would cost the stack
// later), a NUL byte (the parser would stop there and drop the rest) or a key
// given twice in one object (the parser would keep the last) is refused, and
// each field is read through one reader that names the file and the field in
// its message, holds it to its bounds and keeps the first failure.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr std::size_t kDataFileMaxBytes = 1 << 20;
constexpr int kDataFileMaxDepth = 16;

// The whole file as text, or nothing and "<path>: cannot be read" (or "...
// is larger than N bytes") in `error`.
std::optional<std::string> ReadDataFile(const std::string& path, std::string& error,
                                        std::size_t maxBytes = kDataFileMaxBytes);

// Parses text that must hold one object. On failure returns nothing and sets
// `error` to "<source>: nested deeper than N levels", "<source>: holds a NUL
// byte at offset N", "<source>: key '<key>' appears twice in one object",
// "<source>: not valid JSON" or "<source>: the top level must be an object".
std::optional<nlohmann::json> ParseDataObject(std::string_view text, std::string_view source, std::string& error,
                                              int maxDepth = kDataFileMaxDepth);

// What a loader hands back: the settings, or a message naming the file and
// the field that stopped it.
template <class Settings>
struct DataFileResult {
  std::optional<Settings> settings;
  std::string error;  // "<file>: field '<field>' ..." when settings is empty
};

// Reads the file at `path` and hands its text to `parse`, which names the
// file by `path` in its messages.
template <class Settings>
DataFileResult<Settings> LoadDataFile(const std::string& path,
                                      DataFileResult<Settings> (*parse)(std::string_view text,
                                                                        std::string_view source)) {
  DataFileResult<Settings> result;
  const std::optional<std::string> text = ReadDataFile(path, result.error);
  return text ? parse(*text, path) : result;
}

// What a number must be beyond its type.
enum class FieldRule { Any, Positive, NonNegative };

// Reads typed fields out of objects of one file. A field is named by the
// dotted path of its object (empty at the top level) and its key, so messages
// read "<source>: field 'group.key' <what>". Every getter returns false on
// failure and leaves `out` alone; only the first failure is kept, so a chain
// of reads joined with && reports the field that stopped it.
class JsonFieldReader {
 public:
  using json = nlohmann::json;

  explicit JsonFieldReader(std::string_view source) : source_(source) {}

  // Records "<source>: field '<path>' <what>" unless a failure is already
  // kept; always returns false so callers can `return Fail(...)`.
  bool Fail(std::string_view path, std::string_view what);

  // "group.key", or "key" at the top level.
  static std::string Path(std::string_view group, std::string_view key);

  // The member, or nullptr after "is missing".
  const json* Field(const json& obj, std::string_view group, std::string_view key);
  // The member when it is an object, else nullptr after "is missing" / "must be an object".
  const json* Object(const json& obj, std::string_view group, std::string_view key);

  // A whole number that fits an int and keeps `rule`.
  bool Int(const json& obj, std::string_view group, std::string_view key, int& out, FieldRule rule = FieldRule::Any);
  // A whole number in [lo, hi].
  bool IntIn(const json& obj, std::string_view group, std::string_view key, int& out, int lo, int hi);
  // A finite number in [lo, hi].
  bool FloatIn(const json& obj, std::string_view group, std::string_view key, float& out, double lo, double hi);
  bool DoubleIn(const json& obj, std::string_view group, std::string_view key, double& out, double lo, double hi);
  // A pair read on its own: refuses a maximum below its minimum, naming both
  // ("field 'group.maxKey' must not be less than 'group.minKey'").
  bool MinMax(std::string_view group, std::string_view minKey, double min, std::string_view maxKey, double max);
  // A list of at most `maxItems` entries.
  const json* List(const json& obj, std::string_view group, std::string_view key, std::size_t maxItems);
  // A finite number no larger in size than `maxMagnitude` that keeps `rule`.
  bool Float(const json& obj, std::string_view group, std::string_view key, float& out, FieldRule rule = FieldRule::Any,
             double maxMagnitude = std::numeric_limits<float>::max());
  bool Text(const json& obj, std::string_view group, std::string_view key, std::string& out);

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  bool WholeNumber(const json& obj, std::string_view group, std::string_view key, std::int64_t& n);

  std::string source_;
  std::string error_;
};

}  // namespace engine
