/*
 * Checks how software rasteriser threads are paired with cores. A table of thread lists and core
 * sets goes through RasterThreadCores, and on Linux real offscreen windows are opened and the
 * affinity of their worker threads is read back from the kernel. Each live test reads the
 * process's own allowance first, since the outcome depends on it, and skips where there is no
 * software rasteriser with one worker per core.
 */
#include "platform/window/raster_threads.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/window/window.h"
#endif

// The GL driver keeps a few allocations for the life of the process, which the leak checker
// of a sanitised build would report as this program's.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace sr {
namespace {

// The threads may come in any order; the expected pairs are in order of worker number, and empty
// where no thread is to be tied to a core.
struct PlacementCase {
  const char* name;
  std::vector<ProcessThread> threads;
  std::vector<int> cores;
  int machineCores;
  std::vector<ThreadCore> expected;
};

// In the second case workers 1, 2 and 10 take cores 0, 3 and 5. Sorted as text, llvmpipe-10 would
// come before llvmpipe-2 and those two would swap cores.
const PlacementCase kPlacementCases[] = {
    {"TwoWorkersOnTwoCoresInWorkerOrder",
     {{11, "stackrun"}, {13, "llvmpipe-1"}, {12, "llvmpipe-0"}, {14, "SDLAudioP2"}},
     {6, 7},
     8,
     {{12, 6}, {13, 7}}},
    {"WorkersSortByNumberNotByName",
     {{20, "llvmpipe-10"}, {21, "llvmpipe-2"}, {22, "llvmpipe-1"}},
     {0, 3, 5},
     6,
     {{22, 0}, {21, 3}, {20, 5}}},
    {"EveryCoreOfTheMachineLeavesThemToTheScheduler",
     {{12, "llvmpipe-0"}, {13, "llvmpipe-1"}},
     {0, 1},
     2,
     {}},
    {"MoreCoresThanWorkersLeavesThemToTheScheduler",
     {{12, "llvmpipe-0"}, {13, "llvmpipe-1"}},
     {0, 1, 2},
     8,
     {}},
    {"MoreWorkersThanCoresLeavesThemToTheScheduler",
     {{12, "llvmpipe-0"}, {13, "llvmpipe-1"}, {14, "llvmpipe-2"}},
     {4, 5},
     8,
     {}},
    {"NamesThatAreNotWorkersAreLeftAlone",
     {{12, "llvmpipe"}, {13, "llvmpipe-"}, {14, "llvmpipe-x"}, {15, "llvmpipe-1a"},
      {16, "xllvmpipe-0"}, {17, "llvmpipe--1"}},
     {0},
     8,
     {}},
    {"NoWorkersNoCores", {{1, "stackrun"}}, {}, 8, {}},
};

class RasterThreadPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RasterThreadPlacement, EachWorkerGetsACoreOfItsOwnOnlyWhereTheyPairUpOnSetAsideCores) {
  const PlacementCase& c = GetParam();
  const std::vector<ThreadCore> placed = RasterThreadCores(c.threads, c.cores, c.machineCores);
  // Stops the test on a mismatch, because the loop indexes both lists by the length of one.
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
// The cores each of this process's rasteriser workers may run on, by worker name.
std::vector<std::pair<std::string, cpu_set_t>> RasterWorkers() {
  std::vector<std::pair<std::string, cpu_set_t>> workers;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    std::getline(comm, name);
    // A thread that ended after it was listed leaves the name empty, and is dropped here too.
    if (name.rfind("llvmpipe-", 0) != 0) continue;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // The directory is named after the thread id, so this asks for one worker's mask, not that of
    // the calling thread.
    sched_getaffinity(std::stoi(entry.path().filename().string()), sizeof mask, &mask);
    workers.emplace_back(name, mask);
  }
  return workers;
}

// Opens a small offscreen window; false (the test skipped) where none opens or it is not
// drawn by a software rasteriser with as many workers as `cores`.
bool OpenSoftwareWindow(Window& window, int cores) {
  std::string error;
  if (!window.Open(error)) return false;
  // With any other number of workers the pairing leaves them to the scheduler, and the callers'
  // expectations would not apply.
  return window.softwareRenderer() && static_cast<int>(RasterWorkers().size()) == cores;
}

// A process given two cores of a larger machine: its window's workers take one core each.
TEST(RasterThreads, OnCoresSetAsideEachWorkerKeepsACoreOfItsOwn) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) < 3) GTEST_SKIP() << "needs three cores to set two aside";
  cpu_set_t two;
  CPU_ZERO(&two);
  // Takes the two lowest cores allowed, which need not be 0 and 1: from {2, 5, 7} it takes {2, 5}.
  for (int core = 0, taken = 0; core < CPU_SETSIZE && taken < 2; ++core)
    if (CPU_ISSET(core, &allowed)) CPU_SET(core, &two), ++taken;
  // This has to come before the window opens: on Linux a new thread inherits the mask of the
  // thread that creates it.
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  {
    Window window(WindowOptions{.width = 64, .height = 64, .vsync = false, .offscreen = true});
    const bool open = OpenSoftwareWindow(window, 2);
    const auto workers = RasterWorkers();
    // Restores only the calling thread; the workers' masks were already read. It comes before the
    // skip and the assertions, so that leaving early does not hold later tests to two cores.
    sched_setaffinity(0, sizeof allowed, &allowed);
    if (!open) GTEST_SKIP() << "no software rasteriser with a worker per core here";
    std::set<int> cores;
    for (const auto& [name, mask] : workers) {
      ASSERT_EQ(CPU_COUNT(&mask), 1) << name << " may run on more than one core";
      for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &mask)) {
          EXPECT_TRUE(CPU_ISSET(core, &two)) << name << " is on a core the process may not use";
          // The insertion reports false for a core that an earlier worker already holds.
          EXPECT_TRUE(cores.insert(core).second) << name << " shares core " << core;
        }
    }
  }
}

// A process free to use every core leaves its workers to the scheduler.
TEST(RasterThreads, OnEveryCoreTheWorkersAreLeftFree) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  // With fewer cores allowed than are online, the process is not the free one this test needs.
  if (CPU_COUNT(&allowed) < sysconf(_SC_NPROCESSORS_ONLN)) GTEST_SKIP() << "cores set aside";
  Window window(WindowOptions{.width = 64, .height = 64, .vsync = false, .offscreen = true});
  if (!OpenSoftwareWindow(window, CPU_COUNT(&allowed)))
    GTEST_SKIP() << "no software rasteriser with a worker per core here";
  for (const auto& [name, mask] : RasterWorkers())
    EXPECT_TRUE(CPU_EQUAL(&mask, &allowed)) << name << " was tied to fewer cores";
}
#endif

}  // namespace
}  // namespace sr
