#pragma once
// Process-wide state that must not outlive a test: a located service still
// provided, a scene still alive (with the singletons registered in it), a
// handler still on a static event. Each owner watches its own state once; the
// test listener (tests/support) asks after every test and clears what is left
// so one leak fails one test, not every test after it.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class LeftBehind {
 public:
  using Describe = std::function<std::string()>;  // empty when nothing is left
  using Clear = std::function<void()>;

  static void Watch(Describe describe, Clear clear = {});
  // One line per thing left behind.
  static std::vector<std::string> Report();
  static void ClearAll();
};

}  // namespace engine
