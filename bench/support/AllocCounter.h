#pragma once
// Counts heap allocations in the benchmark binary: operator new and the C
// allocator (malloc, calloc, realloc) are both interposed, so allocations
// made inside shared libraries are seen too.
#include <cstdint>

namespace bench {

// Allocations since the process started (all threads).
uint64_t AllocationCount();

// Allocations made while the scope lived.
class AllocScope {
 public:
  AllocScope() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
