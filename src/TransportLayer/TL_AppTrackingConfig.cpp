/*
 * Turns the JSON text of the ad-goal settings into a checked record. The fields are read into a
 * local record in a fixed order, the thresholds last, and the first refusal ends the parse with
 * the reader's error. Only a complete record is moved into the result.
 */
#include "TransportLayer/TL_AppTrackingConfig.h"

#include <fmt/format.h>

#include "TransportLayer/TL_AppTrackingAnalyticUtility.h"

namespace Quillmoor::TransportLayer {
namespace {

using engine::JsonFieldReader;
using json = nlohmann::json;

// Points a single ad may earn; far above any build's, far below overflow.
constexpr int kMaxPoints = 10000;
// Fits a 32-bit int, so the cast of an accepted entry keeps its value.
constexpr int kMaxThreshold = 100000000;
// Read before the count rule, so a long list is refused for its length.
constexpr size_t kMaxListedThresholds = 16;

bool Thresholds(JsonFieldReader& r, const json& root, std::vector<int>& out) {
  const json* list = r.List(root, "", "GoalThresholdArray", kMaxListedThresholds);
  if (!list) return false;
  std::vector<int> values;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& v = (*list)[i];
    // Negative numbers within the bound pass here so that the goal rule can refuse them with its
    // own reason: -5 gets through and is then reported as not above 0.
    if (!v.is_number_integer() || v.get<int64_t>() < -kMaxThreshold || v.get<int64_t>() > kMaxThreshold)
      return r.Fail("GoalThresholdArray", fmt::format("entry {0} must be a whole number of points", i));
    values.push_back(static_cast<int>(v.get<int64_t>()));
  }
  std::string why;
  if (!TL_AppTrackingAnalyticUtility::ValidGoalThresholds(values, why)) return r.Fail("GoalThresholdArray", why);
  // The default thresholds in the record stay until the whole list has passed.
  out = std::move(values);
  return true;
}

}  // namespace

engine::DataFileResult<TL_AppTrackingConfig> ParseTL_AppTrackingConfig(std::string_view text, std::string_view source) {
  engine::DataFileResult<TL_AppTrackingConfig> result;
  const std::optional<json> root = engine::ParseDataObject(text, source, result.error);
  if (!root) return result;
  JsonFieldReader r(source);
  TL_AppTrackingConfig c;
  if (r.Text(*root, "", "AdGoal1ID", c.AdGoal1ID) && r.Text(*root, "", "AdGoal2ID", c.AdGoal2ID) &&
      r.Text(*root, "", "AdGoal3ID", c.AdGoal3ID) &&
      r.IntIn(*root, "", "InterstitialPoint", c.InterstitialPoint, 0, kMaxPoints) &&
      r.IntIn(*root, "", "RewardedPoint", c.RewardedPoint, 0, kMaxPoints) && Thresholds(r, *root, c.GoalThresholdArray)) {
    result.settings = std::move(c);
    return result;
  }
  result.error = r.Error();
  return result;
}

engine::DataFileResult<TL_AppTrackingConfig> LoadTL_AppTrackingConfig(const std::string& path) {
  return engine::LoadDataFile(path, &ParseTL_AppTrackingConfig);
}

}  // namespace Quillmoor::TransportLayer
