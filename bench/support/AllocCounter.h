#pragma once
// Counts heap allocations in the benchmark binary: operator new and the C
// allocator (malloc, calloc, realloc) are both interposed, so allocations
// made inside shared libraries are seen too.
#include <cstdint>

namespace bench {

// Allocations since the process started (all threads).
uint64_t AllocationCount();

// With VORPLE_ALLOC_TRACE=1 in the environment, every allocation made while
// tracing is on prints its call stack to stderr, so a benchmark can name the
// code behind a non-zero count. Off by default; the flag costs one load.
// Frames in the benchmark print as offsets (bench_match(+0x5d0c0)); read
// them with `addr2line -f -C -i -e build/default/bench/bench_match 0x5d0c0`.
void SetAllocTrace(bool on);

// Turns the trace on for the scope's life (when the environment asks for it).
class AllocTraceScope {
 public:
  AllocTraceScope() { SetAllocTrace(true); }
  ~AllocTraceScope() { SetAllocTrace(false); }
  AllocTraceScope(const AllocTraceScope&) = delete;
  AllocTraceScope& operator=(const AllocTraceScope&) = delete;
};

// Allocations made while the scope lived.
class AllocScope {
 public:
  AllocScope() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
