#pragma once
// The modes that need the desktop front end. In a build without it each one ends with
// a one-line error and status 2. Status 3: no window or GL ES 3.0 context here.

#include "app/options.h"

namespace eng {
struct Recording;
}

namespace app {

/// The windowed game from scene 0 (or --scene) at real frame time, its debug log in
/// $XDG_STATE_HOME/ringbots/log.txt; --frames N ends it after N frames.
int run_windowed(const Options& options);
/// --screenshot FILE --frames N [--scene N] [--script FILE]: the script's console
/// commands, then N frames of 1/60 s, then the last one as a PNG; with --coverage, one
/// "coverage NAME visible=V height=H" line per named object.
int run_screenshot(const Options& options);
/// --frame-stats N [--scene N] [--script FILE]: N timed frames, one line of figures.
int run_frame_stats(const Options& options);

/// --replay FILE in a window: the recording played at its own frame lengths, then the
/// final hash printed.
int run_windowed_replay(const Options& options, const eng::Recording& recording);

inline constexpr int kNoDesktopHere = 3;

/// Whether an X or Wayland display is there to open a window on.
bool display_available();

}  // namespace app
