#include "app/desktop_modes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/console.h"
#include "app/recording.h"
#include "engine/services/recording.h"
#include "game/replay/state_hash.h"
#include "app/runner.h"
#include "engine/engine.h"
#include "engine/services/folders.h"

#ifdef RINGBOTS_HAS_DESKTOP
#include "desktop/session.h"
#endif

namespace app {

#ifdef RINGBOTS_HAS_DESKTOP

bool display_available() { return desk::display_available(); }

namespace {

// A script's answers go to standard output exactly as the console prints them; a bad
// line is answered and skipped, as the console does, and also named with its line
// number on standard error. An unreadable script ends the run.
bool run_script(eng::Engine& engine, const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "error: cannot read the script %s\n", path.c_str());
    return false;
  }
  Console console(engine);
  std::string line;
  for (int number = 1; std::getline(in, line) && !console.finished(); ++number) {
    const std::string answer = console.run(line);
    if (answer.empty()) continue;
    std::printf("%s\n", answer.c_str());
    if (answer.rfind("error:", 0) == 0) std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, answer.c_str());
  }
  std::fflush(stdout);
  return true;
}

struct Opened {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<desk::Session> session;
};

// The windowed game's debug lines go to a file: the terminal a window was started
// from is no place for the game's chatter.
void log_to_file(eng::Engine& engine, const Options& options) {
  const std::string path = eng::user_state_file("log.txt");
  if (path.empty() || !engine.log().write_to_file(path)) return;
  if (!options.quiet) std::printf("ringbots: debug log in %s\n", path.c_str());
  engine.log().echo_to_stderr = false;
}

// The engine first, so that the session (which hooks into it) ends before it.
Opened open(const Options& options, bool temporary_store, const desk::SessionConfig& config,
            bool windowed = false) {
  Opened o;
  o.engine = make_engine(options, temporary_store);
  if (windowed) log_to_file(*o.engine, options);
  std::string why;
  o.session = desk::Session::open(*o.engine, config, why);
  if (!o.session) std::fprintf(stderr, "error: %s\n", why.c_str());
  return o;
}

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLastWordSeconds = 4.0;  // how long the window shows what could not be saved

}  // namespace

int run_windowed(const Options& options) {
  Opened o = open(options, false, {.scale_follows_time = true}, true);
  if (!o.session) return kNoDesktopHere;
  auto recorder = start_recording(*o.engine, options, "window");
  o.engine->load_now(options.scene.value_or(0));
  const int played = o.session->play(options.frames);
  const bool recorded = !options.record || finish_recording(*o.engine, recorder, *options.record);
  // The window stays up while the store waits for a busy save, and says what was lost.
  if (o.engine->prefs().pending_writes() > 0) {
    o.engine->log().warn("prefs: quitting: waiting for the save file", "Saving: waiting for the save file...");
    o.engine->frame(0.0);
  }
  int status = finish_saves(*o.engine, played);
  if (status != played) o.session->linger(kLastWordSeconds);
  if (!recorded) status = std::max(status, 1);
  return status;
}

int run_windowed_replay(const Options& options, const eng::Recording& recording) {
  Options o = options;
  o.seed = recording.seed;
  o.prefs.reset();  // a replay never opens the player's save
  Opened opened = open(o, true, {.scale_follows_time = true});
  if (!opened.session) return kNoDesktopHere;
  eng::Engine& engine = *opened.engine;
  engine.app().keep_inside();  // no address opened, no quit, no window mode changed
  for (const auto& [key, value] : recording.values) engine.prefs().set_int(key, value);
  if (recording.ads == "headless") engine.ads().set_mode(eng::Ads::Mode::Headless);
  Console console(engine);  // takes the recording's console inputs
  eng::Playback playback(recording.events, false);
  // One recorded frame per frame shown, at the recorded frame's own length, through
  // the engine's own frame (a replay watched in the run is a driver of its own). The
  // window's events only say whether to stop: the recording is the only input.
  const auto run = [&](double seconds) { engine.frame(seconds); };
  int status = 0;
  for (;;) {
    if (!opened.session->poll_events()) break;
    engine.drop_posted();
    if (!playback.step(engine, run)) break;
  }
  std::printf("hash %s\n", game::replay::state_hash(engine).c_str());
  return status;
}

int run_screenshot(const Options& options) {
  // Screenshots and timings never touch the player's saves unless --prefs says so.
  desk::SessionConfig config{.hidden = true, .vsync = false, .sound = false};
  config.size = {options.width.value_or(config.size.x), options.height.value_or(config.size.y)};
  Opened o = open(options, true, config);
  if (!o.session) return kNoDesktopHere;
  o.engine->load_now(options.scene.value_or(0));
  int status = 0;
  // One "coverage NAME visible=V height=H covered=C" line per named object, after
  // "frame F " when measured on the way.
  const auto measure = [&](const std::string& prefix) {
    for (const desk::Coverage& c : o.session->coverage(options.coverage)) {
      if (!c.found) {
        std::fprintf(stderr, "error: --coverage: no object named %s in scene %d\n", c.name.c_str(),
                     o.engine->scene() ? o.engine->scene()->number() : -1);
        status = 2;
        continue;
      }
      std::printf("%scoverage %s visible=%.3f height=%.3f covered=%.3f\n", prefix.c_str(), c.name.c_str(), c.visible,
                  c.height, c.covered);
    }
  };
  // --coverage-at counts every frame of the run, the script's too: a blow pressed in
  // the script is measured in the frame it lands, as drawn.
  // Added after the session's own observer, so each measure sees the frame drawn.
  int run = 0;
  eng::Listening measured;
  if (!options.coverage_at.empty() && !options.coverage.empty())
    measured = o.engine->frame_observers().add([&] {
      ++run;
      if (std::find(options.coverage_at.begin(), options.coverage_at.end(), run) != options.coverage_at.end())
        measure("at " + std::to_string(run) + " ");
    });
  // A run that measures on the way draws only its last frame: each measure draws
  // what it needs itself.
  const bool measuring = !options.coverage.empty() && (!options.coverage_at.empty() || options.coverage_every);
  o.session->set_drawing(!measuring);
  if (options.script && !run_script(*o.engine, *options.script)) return 2;
  const int frames = options.frames.value_or(1);
  for (int i = 1; i <= frames; ++i) {
    o.engine->frame(kFixedFrame);
    if (options.coverage_every && i % *options.coverage_every == 0 && i < frames)
      measure("frame " + std::to_string(i) + " ");
  }
  if (measuring) o.session->draw_now();
  std::string why;
  if (!o.session->write_png(*options.screenshot, why)) {
    std::fprintf(stderr, "error: %s\n", why.c_str());
    return 1;
  }
  measure("");
  return finish_saves(*o.engine, status);
}

int run_frame_stats(const Options& options) {
  Opened o = open(options, true, {.hidden = !display_available(), .vsync = false, .sound = false, .scale_follows_time = true});
  if (!o.session) return kNoDesktopHere;
  // The figures alone on the terminal; the game's debug lines only when asked for.
  o.engine->log().echo_to_stderr = options.verbose && !options.quiet;
  o.engine->load_now(options.scene.value_or(0));
  if (options.script && !run_script(*o.engine, *options.script)) return 2;
  const desk::FrameReport stats = o.session->measure(*options.frame_stats, kFixedFrame);
  std::printf("%s\n", desk::describe(stats).c_str());
  return finish_saves(*o.engine, 0);
}

#else

// No window can open in this build, whatever the environment says.
bool display_available() { return false; }

namespace {
int not_in_this_build() {
  std::fprintf(stderr, "error: this build has no desktop front end\n");
  return 2;
}
}  // namespace

int run_windowed(const Options&) { return not_in_this_build(); }
int run_windowed_replay(const Options&, const eng::Recording&) { return not_in_this_build(); }
int run_screenshot(const Options&) { return not_in_this_build(); }
int run_frame_stats(const Options&) { return not_in_this_build(); }

#endif

}  // namespace app
