#pragma once
// Process-wide services looked up by type (preferences, clock, application,
// resources...). The app provides them at start-up; each test provides its
// own and resets them in its teardown, so no state leaks between tests.
#include <cassert>

namespace engine {

template <class T>
class Locator {
 public:
  static T* Get() { return instance_; }
  // Asserts with a hint when a service was never provided.
  static T& Ref() {
    assert(instance_ && "service not provided: call engine::Locator<T>::Provide at start-up or in the test fixture");
    return *instance_;
  }
  static void Provide(T* service) { instance_ = service; }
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
