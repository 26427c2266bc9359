#pragma once
// A check that stays on in every build: when `cond` is false it logs where and
// what to do about it, then stops the program. For misuse a caller can fix
// (a missing scene object, a service never provided), not for outside input,
// which is validated and reported instead.
//
//   VORPLE_CHECK(size_ > 0, "check Empty() before Dequeue");
#include <string_view>

namespace engine {

[[noreturn]] void CheckFailed(const char* condition, std::string_view what, const char* file, int line);

}  // namespace engine

#define VORPLE_CHECK(cond, what)                                                  \
  do {                                                                            \
    if (!(cond)) [[unlikely]] ::engine::CheckFailed(#cond, (what), __FILE__, __LINE__); \
  } while (0)
