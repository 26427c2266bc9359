/*
 * Ends a failed Ref() call with a message that names the absent type twice; being declared
 * noreturn, it relies on CheckFailed not returning.
 */
#include "engine/core/Singleton.h"

#include <fmt/format.h>

#include "engine/core/Check.h"

namespace engine {

void MissingSingleton(const std::string& typeName) {
  CheckFailed("Instance() != nullptr",
              fmt::format("no {0} in the scene: add an object with a {0} component to the scene's assembly "
                          "(or to the test's scene) before it steps",
                          typeName),
              __FILE__, __LINE__);
}

}  // namespace engine
