#pragma once
// The engine log: three levels, a list of sinks. The default sink writes to
// stderr; tests install a CaptureSink and assert on the lines.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* ToString(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Keeps every line in memory; installs itself on construction and removes
// itself on destruction, so a test that declares one sees only its own lines.
class CaptureSink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };
  CaptureSink();
  ~CaptureSink() override;
  CaptureSink(const CaptureSink&) = delete;
  CaptureSink& operator=(const CaptureSink&) = delete;

  void Write(LogLevel level, std::string_view message) override;
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The stderr sink; on by default, off in quiet runs and in tests that
  // want a clean terminal.
  static void SetConsoleEnabled(bool enabled);
  // Lines below this level are dropped by every sink.
  static void SetMinimumLevel(LogLevel level);
};

}  // namespace engine
