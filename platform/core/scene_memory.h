#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace sr {

// Memory for one world's objects and components. A level makes thousands of them, a plate
// six at once, and the general allocator pays for each and scatters them; here they are cut
// one after another from large slabs, so a plate's pieces lie together, and a destroyed one's
// block waits in a list by size for the next of its size.
class SceneMemory {
 public:
  SceneMemory() = default;
  SceneMemory(const SceneMemory&) = delete;
  SceneMemory& operator=(const SceneMemory&) = delete;
  ~SceneMemory();

  // A block of at least `size` bytes, aligned for any object.
  void* Allocate(std::size_t size);
  // Takes back a block that Allocate gave out for the same size.
  void Release(void* block, std::size_t size);

  static constexpr std::size_t kGrain = alignof(std::max_align_t);  // bytes
  // Anything larger goes to the general allocator: it is rare and would waste a slab.
  static constexpr std::size_t kLargest = 2048;  // bytes

 private:
  static constexpr std::size_t kSlab = 64 * 1024;  // bytes
  struct FreeBlock {
    FreeBlock* next;
  };
  // The released blocks of one size, `rounded` to whole grains.
  FreeBlock*& FreeList(std::size_t rounded);

  std::array<FreeBlock*, kLargest / kGrain> free_{};
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
};

}  // namespace sr
