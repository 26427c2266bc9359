#pragma once
// The analytics back-ends by name, and the bucket tables their dimensions use.
#include <optional>
#include <span>
#include <string_view>

namespace Quillmoor::TransportLayer {

enum class AnalyticPlatform { GameAnalytics = 0, Firebase = 1, Facebook = 2 };

std::string_view ToString(AnalyticPlatform platform);

// One bucket: a label and the lowest value it holds. A table lists its
// buckets with thresholds ascending.
struct BucketEntry {
  std::string_view label;
  int threshold;
};
using BucketTable = std::span<const BucketEntry>;

// The bucket of a value: the entry with the greatest threshold not above it
// (a value above every threshold takes the last); none below the first.
std::optional<size_t> BucketIndex(BucketTable table, double value);
std::optional<size_t> BucketIndex(std::span<const int> thresholds, double value);

}  // namespace Quillmoor::TransportLayer
