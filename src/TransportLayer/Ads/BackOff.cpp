/*
 * Replaces a set of request wait steps with a cleaned copy and refuses an empty list.
 */
#include "TransportLayer/Ads/BackOff.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer {

bool ApplyBackOffSteps(const std::vector<int>& steps, std::vector<int>& current, std::string_view which) {
  if (steps.empty()) {
    engine::Log::Warning("{}: an empty list of request wait steps was given; the current steps are kept", which);
    return false;
  }
  // Sized first because transform writes into existing elements; steps 0, 5, -3 become 0, 5, 0.
  current.resize(steps.size());
  std::transform(steps.begin(), steps.end(), current.begin(), [](int s) { return std::max(s, 0); });
  return true;
}

}  // namespace Quillmoor::TransportLayer
