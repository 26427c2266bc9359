#pragma once
// The service layer's log lines: "TransportLayer -> {0}" and, with a label
// (the Development classes pass their class name), "TransportLayer - {0} -> {1}".
// Muted while the settings' Logging is off.
#include <fmt/format.h>

#include <string_view>

namespace Quillmoor::TransportLayer {

class TransportLayerLogger {
 public:
  // Names the writer of a labelled line; its own type keeps a label from
  // being read as a format string.
  struct Label {
    std::string_view name;
  };

  static void Log(std::string_view message);
  static void Log(std::string_view label, std::string_view message);
  static void LogError(std::string_view message);
  static void LogError(std::string_view label, std::string_view message);

  template <class... Args>
  static void LogFormat(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) Log(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
  }
  template <class... Args>
  static void LogFormat(Label label, fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) Log(label.name, std::string_view(fmt::format(f, std::forward<Args>(args)...)));
  }
  template <class... Args>
  static void LogErrorFormat(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) LogError(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
  }
  template <class... Args>
  static void LogErrorFormat(Label label, fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) LogError(label.name, std::string_view(fmt::format(f, std::forward<Args>(args)...)));
  }

  // True unless the settings turned logging off.
  static bool Enabled();
};

}  // namespace Quillmoor::TransportLayer
