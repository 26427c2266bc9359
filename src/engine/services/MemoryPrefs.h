#pragma once
// The in-memory preferences store for tests: the same semantics as the file
// store, nothing written to disk. Writing a key that is already there
// reuses its entry (and a string value's buffer), so a game that rewrites its
// records every match allocates only for keys it has never written.
#include <map>
#include <string>
#include <variant>

#include "engine/services/Prefs.h"

namespace engine {

class MemoryPrefs final : public Prefs {
 public:
  void SetInt(std::string_view key, int value) override { Slot(key) = value; }
  int GetInt(std::string_view key, int defaultValue = 0) const override { return Get<int>(key, defaultValue); }
  void SetFloat(std::string_view key, float value) override { Slot(key) = value; }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return Get<float>(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Value& slot = Slot(key);
    if (std::string* s = std::get_if<std::string>(&slot)) s->assign(value);
    else slot = std::string(value);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
    return Get<std::string>(key, std::string(defaultValue));
  }
  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key) override {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  }
  void DeleteAll() override { values_.clear(); }
  // Keys held: a new one is the only write that takes memory.
  size_t KeyCount() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;

  Value& Slot(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    return values_.emplace(std::string(key), Value{}).first->second;
  }

  template <class T>
  T Get(std::string_view key, T fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
