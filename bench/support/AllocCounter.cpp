#include "AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
// backtrace() itself may allocate (it loads libgcc on first use); the guard
// keeps those allocations from tracing themselves.
thread_local bool t_inTrace = false;

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
  t_inTrace = true;
  void* frames[48];
  const int depth = backtrace(frames, 48);
  static const char kHeader[] = "--- allocation\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
  // Skip this function and the interposed allocator.
  if (depth > 2) backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
  t_inTrace = false;
}

bool TraceRequested() {
  const char* env = std::getenv("VORPLE_ALLOC_TRACE");
  return env != nullptr && std::strcmp(env, "1") == 0;
}
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void SetAllocTrace(bool on) {
  static const bool requested = [] {
    // Load the unwinder before tracing starts so its own setup is not traced.
    void* frame[1];
    backtrace(frame, 1);
    return TraceRequested();
  }();
  g_trace.store(on && requested, std::memory_order_relaxed);
}
}  // namespace bench

extern "C" {
void* malloc(size_t n) {
  Count();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
  Count();
  return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
  Count();
  return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}

// operator new goes through malloc above; defining it here as well keeps the
// count right if the C++ runtime was built to bypass malloc.
void* operator new(size_t n) {
  if (void* p = malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
