/*
 * Turns platforms into their display names and values into bucket positions. Both BucketIndex
 * overloads share one search and differ only in how they read a threshold from an entry.
 */
#include "TransportLayer/Analytics/AnalyticPlatform.h"

namespace Quillmoor::TransportLayer {
namespace {

// Thresholds ascend, so the bucket is the last entry whose threshold the
// value reaches.
template <class Entries, class Threshold>
std::optional<size_t> LastReached(const Entries& entries, Threshold threshold, double value) {
  std::optional<size_t> found;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Stops at the first threshold above the value. With thresholds 0, 10, 50, the value 10 gives
    // index 1, 9.5 gives 0 and 1000 gives 2; -1 stops at once and gives nothing, as does an empty
    // table.
    if (static_cast<double>(threshold(entries[i])) > value) break;
    found = i;
  }
  return found;
}

}  // namespace

std::string_view ToString(AnalyticPlatform platform) {
  switch (platform) {
    case AnalyticPlatform::GameAnalytics: return "GameAnalytics";
    case AnalyticPlatform::Firebase: return "Firebase";
    case AnalyticPlatform::Facebook: return "Facebook";
  }
  return "Unknown";
}

std::optional<size_t> BucketIndex(BucketTable table, double value) {
  return LastReached(table, [](const BucketEntry& e) { return e.threshold; }, value);
}

std::optional<size_t> BucketIndex(std::span<const int> thresholds, double value) {
  return LastReached(thresholds, [](int t) { return t; }, value);
}

}  // namespace Quillmoor::TransportLayer
