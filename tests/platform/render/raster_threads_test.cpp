/*
 * Checks that llvmpipe's worker threads are paired one to one with processor cores. A table test
 * gives RasterThreadCores invented thread lists and compares the pairs it returns. On Linux a
 * second test opens a real window and reads each worker's affinity mask back from the system; it
 * skips where there is no software rasteriser or the counts do not match.
 */
#include "platform/window/raster_threads.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>

#include <filesystem>
#include <fstream>

#include "platform/window/window.h"
#endif

namespace sr {
namespace {

struct PlacementCase {
  const char* name;
  std::vector<ProcessThread> threads;
  std::vector<int> cores;
  // In order of worker number. Empty means that no thread is to be placed.
  std::vector<ThreadCore> expected;
};

// In the sorting row the numbers order the workers 1, 2, 10, so threads 22, 21 and 20 take cores
// 0, 3 and 5. Sorting by text would put "llvmpipe-10" before "llvmpipe-2" and swap two of them.
const PlacementCase kPlacementCases[] = {
    {"TwoWorkersOnTwoCoresInWorkerOrder",
     {{11, "stackrun"}, {13, "llvmpipe-1"}, {12, "llvmpipe-0"}, {14, "SDLAudioP2"}},
     {6, 7},
     {{12, 6}, {13, 7}}},
    {"WorkersSortByNumberNotByName",
     {{20, "llvmpipe-10"}, {21, "llvmpipe-2"}, {22, "llvmpipe-1"}},
     {0, 3, 5},
     {{22, 0}, {21, 3}, {20, 5}}},
    {"MoreCoresThanWorkersLeavesThemToTheScheduler",
     {{12, "llvmpipe-0"}, {13, "llvmpipe-1"}},
     {0, 1, 2},
     {}},
    {"MoreWorkersThanCoresLeavesThemToTheScheduler",
     {{12, "llvmpipe-0"}, {13, "llvmpipe-1"}, {14, "llvmpipe-2"}},
     {4, 5},
     {}},
    {"NamesThatAreNotWorkersAreLeftAlone",
     {{12, "llvmpipe"}, {13, "llvmpipe-"}, {14, "llvmpipe-x"}, {15, "llvmpipe-1a"},
      {16, "xllvmpipe-0"}, {17, "llvmpipe--1"}},
     {0},
     {}},
    {"NoWorkersNoCores", {{1, "stackrun"}}, {}, {}},
};

class RasterThreadPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RasterThreadPlacement, EachWorkerGetsACoreOfItsOwnOnlyWhereTheyPairUp) {
  const PlacementCase& c = GetParam();
  const std::vector<ThreadCore> placed = RasterThreadCores(c.threads, c.cores);
  // Must stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(placed.size(), c.expected.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].thread, c.expected[i].thread) << "pair " << i;
    EXPECT_EQ(placed[i].core, c.expected[i].core) << "pair " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Window, RasterThreadPlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           return std::string(info.param.name);
                         });

#if defined(__linux__)
// A window drawn by a software rasteriser leaves each of its workers on a core of its own.
TEST(RasterThreads, AWindowOnASoftwareRasteriserKeepsItsWorkersApart) {
  Window window(WindowOptions{.width = 64, .height = 64, .vsync = false, .offscreen = true});
  std::string error;
  if (!window.Open(error)) GTEST_SKIP() << error;
  if (!window.softwareRenderer()) GTEST_SKIP() << "not a software rasteriser";
  cpu_set_t allowed;
  // Thread id 0 means the calling thread; its mask stands for the cores the process may use.
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  std::vector<std::pair<std::string, int>> workers;  // (name, thread id)
  // Linux lists each thread of the process here as a folder named after its thread id, with the
  // thread's name in the file comm.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("llvmpipe-", 0) == 0)
      workers.emplace_back(name, std::stoi(entry.path().filename().string()));
  }
  // Workers are only placed when there are exactly as many as cores, so any other count leaves
  // nothing to check.
  if (workers.empty() || static_cast<int>(workers.size()) != CPU_COUNT(&allowed))
    GTEST_SKIP() << workers.size() << " workers for " << CPU_COUNT(&allowed) << " cores";
  std::set<int> cores;
  for (const auto& [name, id] : workers) {
    cpu_set_t mask;
    ASSERT_EQ(sched_getaffinity(id, sizeof mask, &mask), 0);
    ASSERT_EQ(CPU_COUNT(&mask), 1) << name << " may run on more than one core";
    for (int core = 0; core < CPU_SETSIZE; ++core)
      if (CPU_ISSET(core, &mask)) {
        EXPECT_TRUE(CPU_ISSET(core, &allowed)) << name << " is on a core the process may not use";
        // insert reports false when the core is already in the set, which means an earlier worker
        // was given it.
        EXPECT_TRUE(cores.insert(core).second) << name << " shares core " << core;
      }
  }
}
#endif

}  // namespace
}  // namespace sr
