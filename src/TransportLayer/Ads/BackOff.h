#pragma once
// Request back-off steps handed to an ad network at run time.
#include <string_view>
#include <vector>

namespace Quillmoor::TransportLayer {

// Copies `steps` into `current` with negative steps as 0. An empty list
// would leave a request routine nothing to wait, so it keeps `current` and
// warns, naming `which`. True when `current` changed.
bool ApplyBackOffSteps(const std::vector<int>& steps, std::vector<int>& current, std::string_view which);

}  // namespace Quillmoor::TransportLayer
