#pragma once

#include <string>
#include <vector>

namespace sr {

// A thread of this process: its kernel id and its name.
struct ProcessThread {
  int id = 0;
  std::string name;
};

// A thread to keep on one core.
struct ThreadCore {
  int thread = 0;
  int core = 0;
};

// A software rasteriser makes one worker thread per core this process may run on and leaves
// their placement to the scheduler. Where the process has cores set aside for it (fewer than
// the machine's `machineCores`), the game's thread wakes the workers at each flush and two of
// them often queue on one core for many frames while another core idles: those frames take up
// to twice as long. There, where the workers and the cores pair up one to one, each worker
// gets a core of its own (in the workers' order). A process free to use every core keeps the
// scheduler's placement, which can step around other programs' work.
std::vector<ThreadCore> RasterThreadCores(const std::vector<ProcessThread>& threads,
                                          const std::vector<int>& cores, int machineCores);

// Keeps this process's rasteriser workers each on a core of their own, as above (nothing off
// Linux or without a software rasteriser's workers).
void KeepRasterThreadsApart();

}  // namespace sr
