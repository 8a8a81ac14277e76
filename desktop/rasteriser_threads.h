#pragma once
// The software rasteriser (Mesa's llvmpipe, the floor machine's GL) splits every
// frame over LP_NUM_THREADS threads, read once when the GL starts. With one thread
// a core, the game's own thread makes a third on two cores and the frames wait on
// it; there four threads keep both cores busy (a shorter tail). From four cores on,
// one a core served best. A player's own value stays.

namespace desk {

/// The thread count for a machine of `cores` usable cores.
int rasteriser_threads_for(int cores);
/// Sets LP_NUM_THREADS for this machine unless it is set; before any GL starts.
void choose_rasteriser_threads();

}  // namespace desk
