// Recycles coroutine frames by size class. Freed frames go on an intrusive
// free list and are handed out again for frames of the same class; memory is
// kept at its peak, which the game's bounded set of routines makes small. The
// reserve is made per class when that class is first used.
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

// Blocks ever made per class (free or live).
std::array<std::size_t, kClasses + 1>& Made() {
  static std::array<std::size_t, kClasses + 1> made{};
  return made;
}

// How many blocks of each reserved class ReserveFrames asked for. A class is
// filled to that the first time a frame of its size is made, in one block of
// memory, so the classes no routine uses cost nothing.
std::size_t& Wanted() {
  static std::size_t wanted = 0;
  return wanted;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

void Fill(std::size_t c) {
  std::size_t& made = Made()[c];
  if (made >= Wanted()) return;
  const std::size_t count = Wanted() - made;
  auto* slab = static_cast<std::byte*>(::operator new(count * c * kGranule));
  for (std::size_t i = count; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + i * c * kGranule);
    block->next = FreeLists()[c];
    FreeLists()[c] = block;
  }
  made += count;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FreeBlock*& head = FreeLists()[c];
  if (!head && c <= kReservedClasses) Fill(c);
  if (head) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  ++Made()[c];
  return ::operator new(c * kGranule);
}

void Routine::ReserveFrames(std::size_t perSize) {
  if (perSize <= Wanted()) return;
  Wanted() = perSize;
  // Classes already in use are topped up now; the others when first used.
  for (std::size_t c = 1; c <= kReservedClasses && c < kClasses; ++c)
    if (Made()[c] > 0) Fill(c);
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
