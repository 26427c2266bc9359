#pragma once
// Process-wide services looked up by type (preferences, clock, application,
// resources...). The app provides them at start-up; each test provides its
// own and resets them in its teardown, so no state leaks between tests (the
// test listener fails a test that leaves one provided).
#include <string>

#include "engine/core/Check.h"
#include "engine/core/LeftBehind.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class T>
class Locator {
 public:
  static T* Get() { return instance_; }
  // Stops with a hint when the service was never provided.
  static T& Ref() {
    if (!instance_) [[unlikely]]
      CheckFailed("Locator<T>::Has()",
                  "service " + TypeName<T>() +
                      " not provided: call engine::Locator<T>::Provide (or hold an engine::ScopedService) at "
                      "start-up or in the test fixture",
                  __FILE__, __LINE__);
    return *instance_;
  }
  static void Provide(T* service) {
    static const bool watched = [] {
      LeftBehind::Watch([] { return instance_ ? "service " + TypeName<T>() + " still provided" : std::string(); },
                        [] { instance_ = nullptr; });
      return true;
    }();
    (void)watched;
    instance_ = service;
  }
  static void Reset() { instance_ = nullptr; }
  static bool Has() { return instance_ != nullptr; }

 private:
  static inline T* instance_ = nullptr;
};

// Provides a service for one scope and restores the previous one after it.
template <class T>
class ScopedService {
 public:
  explicit ScopedService(T* service) : previous_(Locator<T>::Get()) { Locator<T>::Provide(service); }
  ~ScopedService() { Locator<T>::Provide(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  T* previous_;
};

}  // namespace engine
