#include "platform/core/scene_memory.h"

#include <new>

#include "platform/core/handle.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SR_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define SR_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define SR_POISON(block, size) ((void)(block), (void)(size))
#define SR_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace sr {

namespace {

// Whole grains, at least one.
constexpr std::size_t Rounded(std::size_t size) {
  const std::size_t grains = (size + SceneMemory::kGrain - 1) / SceneMemory::kGrain;
  return (grains == 0 ? 1 : grains) * SceneMemory::kGrain;
}

// Before each scene object or component: the memory its block came from, and its size.
struct alignas(std::max_align_t) BlockHeader {
  SceneMemory* memory;
  std::size_t size;  // bytes, this header included
};

}  // namespace

// A block read after its release is caught by the address sanitizer, as the general
// allocator's would be; the slabs go back to it as it gave them out.
SceneMemory::~SceneMemory() {
  for (auto& slab : slabs_) SR_UNPOISON(slab.get(), kSlab);
}

void* SceneMemory::Allocate(std::size_t size) {
  const std::size_t rounded = Rounded(size);
  if (rounded > kLargest) return ::operator new(rounded);
  FreeBlock*& head = FreeList(rounded);
  if (head) {
    FreeBlock* block = head;
    SR_UNPOISON(block, rounded);
    head = block->next;
    return block;
  }
  if (static_cast<std::size_t>(end_ - next_) < rounded) {
    // Left as it comes: every block is written by the object made in it.
    slabs_.push_back(std::unique_ptr<std::byte[]>(new std::byte[kSlab]));
    next_ = slabs_.back().get();
    end_ = next_ + kSlab;
    SR_POISON(next_, kSlab);
  }
  void* block = next_;
  next_ += rounded;
  SR_UNPOISON(block, rounded);
  return block;
}

SceneMemory::FreeBlock*& SceneMemory::FreeList(std::size_t rounded) {
  return free_[rounded / kGrain - 1];
}

void SceneMemory::Release(void* block, std::size_t size) {
  const std::size_t rounded = Rounded(size);
  if (rounded > kLargest) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = FreeList(rounded);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = head;
  head = freed;
  SR_POISON(block, rounded);
}

void* Tracked::operator new(std::size_t size, SceneMemory& memory) {
  const std::size_t whole = size + sizeof(BlockHeader);
  auto* header = static_cast<BlockHeader*>(memory.Allocate(whole));
  *header = {&memory, whole};
  return header + 1;
}

void Tracked::operator delete(void* object) {
  if (!object) return;
  BlockHeader* header = static_cast<BlockHeader*>(object) - 1;
  header->memory->Release(header, header->size);
}

void Tracked::operator delete(void* object, SceneMemory&) {
  operator delete(object);
}

}  // namespace sr
