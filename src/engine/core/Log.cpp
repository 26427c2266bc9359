/*
 * Sends each message that reaches the minimum level to stderr, if enabled, and then to the
 * registered sinks in the order added. All of this state is process-wide, and CaptureSink ties its
 * registration to its own lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  bool console = true;
  LogLevel minimum = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value cast from outside the enumerators.
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level < s.minimum) return;
  if (s.console) {
    // A string_view need not end in a null, so the precision passes its length.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
  }
  // A sink must not add or remove sinks from its Write, as that would change the vector being
  // iterated.
  for (LogSink* sink : s.sinks) sink->Write(level, message);
}

// Only the pointer is kept: the sink must be removed before it is destroyed.
void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) {
  auto& v = State().sinks;
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

CaptureSink::CaptureSink() { Log::AddSink(this); }
CaptureSink::~CaptureSink() { Log::RemoveSink(this); }

void CaptureSink::Write(LogLevel level, std::string_view message) {
  // Copies the text, since the view may point at a temporary string.
  lines_.push_back({level, std::string(message)});
}

bool CaptureSink::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.message.find(text) != std::string::npos; });
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.message.find(text) != std::string::npos;
  });
}

int CaptureSink::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine
