#pragma once
// The ad records shared by the facade, the network adapters and the game.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Routine.h"

namespace Quillmoor::TransportLayer {

// The outcome of one show.
enum class AdResult { NONE = 0, CLOSE = 1, ERROR = 2, REWARD = 3 };

// The state of one ad unit's request.
enum class AdRequestStatus { NONE = 0, REQUESTING = 1, NO_FILL = 2, FILLED = 3, ERROR = 4 };

enum class AdPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5, BottomRight = 6 };

enum class BannerType { Size320x50 = 0, Size300x250 = 1, Size728x90 = 2, Size160x600 = 3 };

enum class AdAnalyticEvents {
  AD_INT_REQ = 0,
  AD_INT_SHOW = 1,
  AD_INT_TIMEOUT = 2,
  AD_REW_REQ = 3,
  AD_REW_SHOW = 4,
  AD_REW_TIMEOUT = 5,
  AD_BANNER_REQ = 6,
  AD_BANNER_SHOW = 7,
  AD_INT_START = 8,
  AD_REW_START = 9,
  AD_INT_START_FAIL = 10,
  AD_REW_START_FAIL = 11,
};

// One ad unit's request state and the routine working on it, if any.
struct AdRequestData {
  AdRequestStatus requestStatus = AdRequestStatus::NONE;
  engine::RoutineHandle requestRoutine{};
};

std::string_view ToString(AdResult result);
std::string_view ToString(AdRequestStatus status);

struct Reward {
  std::string Label;
  int Amount = 0;
  bool IsValid() const { return !Label.empty() && Amount > 0; }
  std::string ToString() const { return fmt::format("\"{0} {1}\"", Amount, Label); }
};

}  // namespace Quillmoor::TransportLayer
