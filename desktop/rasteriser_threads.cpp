/*
 * Derives a thread count from the cores this process may use and puts it in the environment, where
 * the GL driver finds it.
 */
#include "desktop/rasteriser_threads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace desk {

namespace {

// The cores this process may run on (taskset and containers narrow them).
int usable_cores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int rasteriser_threads_for(int cores) {
  cores = std::max(cores, 1);
  // Doubles one or two cores, then gives one a core up to 16: 1 gives 2, 2 to 4 give 4, 8 gives 8,
  // 32 gives 16.
  return std::min(std::max(cores, 2 * std::min(cores, 2)), 16);
}

void choose_rasteriser_threads() {
#if !defined(__EMSCRIPTEN__)
  if (std::getenv("LP_NUM_THREADS")) return;
  setenv("LP_NUM_THREADS", std::to_string(rasteriser_threads_for(usable_cores())).c_str(), 0);
#endif
}

}  // namespace desk
