/*
 * Turns ad results and request statuses into their enumerator names, as views of string literals
 * that stay valid for the whole run.
 */
#include "TransportLayer/Ads/AdTypes.h"

namespace Quillmoor::TransportLayer {

std::string_view ToString(AdResult result) {
  switch (result) {
    case AdResult::NONE: return "NONE";
    case AdResult::CLOSE: return "CLOSE";
    case AdResult::ERROR: return "ERROR";
    case AdResult::REWARD: return "REWARD";
  }
  // Reached only by a value outside the enumerators, such as a cast 7, which reads as "NONE".
  return "NONE";
}

std::string_view ToString(AdRequestStatus status) {
  switch (status) {
    case AdRequestStatus::NONE: return "NONE";
    case AdRequestStatus::REQUESTING: return "REQUESTING";
    case AdRequestStatus::NO_FILL: return "NO_FILL";
    case AdRequestStatus::FILLED: return "FILLED";
    case AdRequestStatus::ERROR: return "ERROR";
  }
  return "NONE";
}

}  // namespace Quillmoor::TransportLayer
