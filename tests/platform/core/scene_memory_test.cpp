/*
 * Checks the scene allocator from the outside: a released block is used again for its own size
 * class, and blocks in use are aligned and never overlap. Release is given the block's size along
 * with its address.
 */
#include "platform/core/scene_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace sr {
namespace {

bool Aligned(const void* block) {
  return reinterpret_cast<std::uintptr_t>(block) % SceneMemory::kGrain == 0;
}

TEST(SceneMemory, ABlockReleasedIsTheNextOfItsSizeAndOfNoOtherSize) {
  SceneMemory memory;
  void* first = memory.Allocate(100);
  memory.Release(first, 100);
  // 200 bytes belong to another size class, so this must not be served from the block just
  // released, which stays ready for the 110 bytes asked for next.
  void* otherSize = memory.Allocate(200);
  EXPECT_NE(otherSize, first);
  // The same size class: 100 and 110 both round up to 112 bytes.
  EXPECT_EQ(memory.Allocate(110), first);
  memory.Release(otherSize, 200);
}

TEST(SceneMemory, BlocksAreAlignedAndKeepToThemselvesAcrossSlabs) {
  SceneMemory memory;
  struct Given {
    unsigned char* block;
    std::size_t size;
  };
  std::vector<Given> given;
  // Enough to fill several slabs, of every size up to the largest kept, and some larger.
  for (int round = 0; round < 4; ++round)
    for (std::size_t size = 1; size <= SceneMemory::kLargest + 300; size += 37)
      given.push_back({static_cast<unsigned char*>(memory.Allocate(size)), size});
  for (std::size_t i = 0; i < given.size(); ++i) {
    EXPECT_TRUE(Aligned(given[i].block)) << "block " << i << " of " << given[i].size << " bytes";
    // Fills each block over its whole size with a mark made from its index. The remainder by 251
    // is at most 250, so it fits in a byte.
    std::memset(given[i].block, static_cast<int>(i % 251), given[i].size);
  }
  // A second pass, run only after all blocks are filled: an overlap shows only when a later block
  // has written over an earlier one's marks.
  for (std::size_t i = 0; i < given.size(); ++i) {
    const unsigned char mark = static_cast<unsigned char>(i % 251);
    for (std::size_t k = 0; k < given[i].size; ++k)
      ASSERT_EQ(given[i].block[k], mark) << "block " << i << " of " << given[i].size
                                         << " bytes was overwritten at byte " << k;
  }
  for (const Given& g : given) memory.Release(g.block, g.size);
}

}  // namespace
}  // namespace sr
