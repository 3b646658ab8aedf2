/*
 * Gives each of the software rasteriser's workers a core of its own on Linux and does nothing
 * elsewhere. KeepRasterThreadsApart gathers the allowed cores and the threads' names from the
 * kernel, RasterThreadCores decides the pairs from those lists alone, and the caller then applies
 * them. An empty answer leaves the scheduler in charge. The workers must already be running when
 * the call is made, since only threads listed at that moment are placed.
 */
#include "platform/window/raster_threads.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#endif

namespace sr {

namespace {

constexpr std::string_view kWorkerPrefix = "llvmpipe-";  // Mesa's software rasteriser's workers

// The worker's number from a name like "llvmpipe-3"; -1 for any other thread.
int WorkerNumber(const std::string& name) {
  if (name.size() <= kWorkerPrefix.size() || name.compare(0, kWorkerPrefix.size(), kWorkerPrefix) != 0)
    return -1;
  const char* first = name.data() + kWorkerPrefix.size();
  const char* last = name.data() + name.size();
  int number = -1;
  const auto [end, error] = std::from_chars(first, last, number);
  // The digits must reach the end of the name: "llvmpipe-12" gives 12, while "llvmpipe-3x" stops
  // at the x and gives -1.
  return error == std::errc() && end == last ? number : -1;
}

}  // namespace

std::vector<ThreadCore> RasterThreadCores(const std::vector<ProcessThread>& threads,
                                          const std::vector<int>& cores, int machineCores) {
  if (static_cast<int>(cores.size()) >= machineCores) return {};
  std::vector<std::pair<int, int>> workers;  // (worker number, thread id)
  for (const ProcessThread& t : threads)
    if (const int number = WorkerNumber(t.name); number >= 0) workers.emplace_back(number, t.id);
  if (workers.empty() || workers.size() != cores.size()) return {};
  // Sorting by number puts worker 2 before worker 10, which sorting by name would not. With cores
  // {2, 5}, worker 0 gets core 2 and worker 1 gets core 5.
  std::sort(workers.begin(), workers.end());
  std::vector<ThreadCore> placed;
  placed.reserve(workers.size());
  for (std::size_t i = 0; i < workers.size(); ++i) placed.push_back({workers[i].second, cores[i]});
  return placed;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

void KeepRasterThreadsApart() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &allowed)) cores.push_back(core);

  std::vector<ProcessThread> threads;
  // Threads may end while they are listed: the listing stops quietly rather than throw.
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    ProcessThread thread;
    const std::string id = it->path().filename().string();
    if (std::from_chars(id.data(), id.data() + id.size(), thread.id).ec != std::errc()) continue;
    std::ifstream comm(it->path() / "comm");
    // The kernel ends the name with a newline, which getline drops; a thread that has ended yields
    // no line and is left out.
    if (std::getline(comm, thread.name)) threads.push_back(std::move(thread));
  }

  const int machineCores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  for (const ThreadCore& pair : RasterThreadCores(threads, cores, machineCores)) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(pair.core, &one);
    // A worker that cannot be placed stays where the scheduler puts it.
    sched_setaffinity(pair.thread, sizeof one, &one);
  }
}

#else

void KeepRasterThreadsApart() {}

#endif

}  // namespace sr
