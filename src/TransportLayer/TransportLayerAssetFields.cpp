/*
 * Reads single values and lists that the scene file's groups share, each as one call that either
 * fills its output and returns true or returns false. Lists are built in a local vector and moved
 * out only when the last entry has passed, so a refused list leaves the caller's value as it was.
 * Refusals made here carry the field's path.
 */
#include "TransportLayer/TransportLayerAssetFields.h"

#include <fmt/format.h>

namespace Quillmoor::TransportLayer {

bool ReadBool(engine::JsonFieldReader& r, const nlohmann::json& obj, std::string_view group, std::string_view key,
              bool& out) {
  const nlohmann::json* v = r.Field(obj, group, key);
  if (!v) return false;
  if (!v->is_boolean()) return r.Fail(engine::JsonFieldReader::Path(group, key), "must be true or false");
  out = v->get<bool>();
  return true;
}

bool ReadIntArray(engine::JsonFieldReader& r, const nlohmann::json& obj, std::string_view group,
                  std::string_view key, std::vector<int>& out, int lo, int hi) {
  const std::string path = engine::JsonFieldReader::Path(group, key);
  const nlohmann::json* v = r.Field(obj, group, key);
  if (!v) return false;
  if (!v->is_array()) return r.Fail(path, "must be an array of whole numbers");
  if (v->empty()) return r.Fail(path, "must not be empty");
  if (v->size() > kMaxAssetListEntries) return r.Fail(path, fmt::format("has more than {} entries", kMaxAssetListEntries));
  std::vector<int> values;
  for (const nlohmann::json& e : *v) {
    // A number written as 30.0 counts as a fraction here and is refused.
    if (!e.is_number_integer()) return r.Fail(path, "must be an array of whole numbers");
    // Compared at 64 bits before the cast, so 4294967297 is refused instead of becoming 1.
    const int64_t n = e.get<int64_t>();
    if (n < lo || n > hi) return r.Fail(path, fmt::format("must hold numbers from {} to {}", lo, hi));
    values.push_back(static_cast<int>(n));
  }
  out = std::move(values);
  return true;
}

bool ReadAdInfoList(engine::JsonFieldReader& r, const nlohmann::json& obj, std::string_view group,
                    std::string_view key, std::vector<AdInfo>& out) {
  const std::string path = engine::JsonFieldReader::Path(group, key);
  const nlohmann::json* v = r.Field(obj, group, key);
  if (!v) return false;
  if (!v->is_array()) return r.Fail(path, "must be an array of {\"name\", \"id\"} objects");
  if (v->size() > kMaxAssetListEntries) return r.Fail(path, fmt::format("has more than {} entries", kMaxAssetListEntries));
  std::vector<AdInfo> units;
  // An empty list skips the loop and is accepted.
  for (size_t i = 0; i < v->size(); ++i) {
    const nlohmann::json& e = (*v)[i];
    // Names the entry in messages: index 1 gives the path followed by [1], and an empty id there
    // is reported with .id added.
    const std::string entry = fmt::format("{}[{}]", path, i);
    if (!e.is_object()) return r.Fail(entry, "must be an object");
    AdInfo info;
    if (!(r.Text(e, entry, "name", info.name) && r.Text(e, entry, "id", info.id))) return false;
    if (info.id.empty()) return r.Fail(entry + ".id", "must not be empty");
    units.push_back(std::move(info));
  }
  out = std::move(units);
  return true;
}

}  // namespace Quillmoor::TransportLayer
