// Recycles coroutine frames by size class. Freed frames go on an intrusive
// free list and are handed out again for frames of the same class; memory is
// kept at its peak, which the game's bounded set of routines makes small.
// Main thread only, like everything that runs routines.
#include <array>
#include <cstddef>
#include <new>

#include "engine/core/Routine.h"

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kClasses = 0;  // let AddressSanitizer see every frame's lifetime
constexpr std::size_t kReservedClasses = 0;
#else
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
constexpr std::size_t kReservedClasses = 16;  // the game's routines fit in 1 KiB
#endif

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses + 1>& FreeLists() {
  static std::array<FreeBlock*, kClasses + 1> lists{};
  return lists;
}

// Blocks ever made per class (free or live), for ReserveFrames' top-up.
std::array<std::size_t, kClasses + 1>& Made() {
  static std::array<std::size_t, kClasses + 1> made{};
  return made;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FreeBlock*& head = FreeLists()[c];
  if (head) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  ++Made()[c];
  return ::operator new(c * kGranule);
}

void Routine::ReserveFrames(std::size_t perSize) {
  for (std::size_t c = 1; c <= kReservedClasses && c < kClasses; ++c) {
    for (std::size_t& made = Made()[c]; made < perSize; ++made) {
      auto* block = static_cast<FreeBlock*>(::operator new(c * kGranule));
      block->next = FreeLists()[c];
      FreeLists()[c] = block;
    }
  }
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = FreeLists()[c];
  FreeLists()[c] = block;
}

}  // namespace engine
