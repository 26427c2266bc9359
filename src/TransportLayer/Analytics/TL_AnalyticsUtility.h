#pragma once
// A thin entry to analytics for games that need no vocabulary of their own:
// a flat event to every back-end, or a numbered one to design events.
#include <string_view>

namespace Quillmoor::TransportLayer {

class TL_AnalyticsUtility {
 public:
  static void SendEvent(std::string_view eventName);
  static void SendEventWParameters(std::string_view eventName, float value);
};

}  // namespace Quillmoor::TransportLayer
