#include "engine/core/Singleton.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Check.h"

namespace engine {

std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && readable ? readable.get() : mangled;
  // The namespace says nothing a reader of the message needs.
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

void MissingSingleton(const std::string& typeName) {
  CheckFailed("Instance() != nullptr",
              fmt::format("no {0} in the scene: add an object with a {0} component to the scene's assembly "
                          "(or to the test's scene) before it steps",
                          typeName),
              __FILE__, __LINE__);
}

}  // namespace engine
