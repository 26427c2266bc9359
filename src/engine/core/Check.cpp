#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void CheckFailed(const char* condition, std::string_view what, const char* file, int line) {
  const std::string message = fmt::format("check failed at {}:{}: {} ({})", file, line, what, condition);
  Log::Error(message);
  // The console sink may be off (benchmarks, quiet runs): say it once more
  // where a crash report is read.
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
