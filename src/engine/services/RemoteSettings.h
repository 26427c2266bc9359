#pragma once
// The platform's remote-settings service: named string values that arrive
// from outside (a local file, later an HTTP source), an event raised when a
// fetch brings values, and a forced fetch.
//
// The service itself only holds the last good values; a source decides where
// they come from and hands them over with Apply. A fetch that fails keeps the
// values and raises nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class RemoteSettings;

// Where values come from. Fetch may finish at once or later (from the frame's
// poll); either way it ends in settings.Apply(values) or in nothing.
class RemoteSettingsSource {
 public:
  virtual ~RemoteSettingsSource() = default;
  virtual void Fetch(RemoteSettings& settings) = 0;
};

class RemoteSettings {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  // The value of key; empty when absent.
  std::string GetString(std::string_view key) const;

  // Raised after a fetch brought values.
  Event<> Updated;

  // Asks the source to fetch again; with no source nothing happens.
  void ForceUpdate();

  // Replaces every value and raises Updated (what a finished fetch does).
  void Apply(Values values);
  // Replaces every value without raising Updated (values read at start-up,
  // before anything listens).
  void SetValues(Values values) { values_ = std::move(values); }
  const Values& AllValues() const { return values_; }

  void SetSource(std::unique_ptr<RemoteSettingsSource> source) { source_ = std::move(source); }
  RemoteSettingsSource* Source() const { return source_.get(); }

 private:
  Values values_;
  std::unique_ptr<RemoteSettingsSource> source_;
};

}  // namespace engine
