/*
 * Names directions with string literals, so the returned views stay valid indefinitely.
 */
#include "match/GameTypes.h"

namespace vorple {

std::string_view ToString(UnitDirection d) {
  switch (d) {
    case UnitDirection::Up: return "Up";
    case UnitDirection::Right: return "Right";
    case UnitDirection::Down: return "Down";
    case UnitDirection::Left: return "Left";
    case UnitDirection::None: return "None";
  }
  // Catches values matching no case, such as an out-of-range cast.
  return "None";
}

}  // namespace vorple
