#pragma once
// A fight planned in the test's own process and then shot by the binary. The plan runs
// the fight through the console frame by frame, writing down its commands (the
// binary's script) and the frames where a blow lands or the round ends; the binary
// runs the same commands and measures how the picture shows each robot at the frames
// asked (--coverage-at counts every frame of the run, the script's too).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/settings/settings.h"
#include "game/show/UnscoredContact.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace fight_plan {

using game::FightState;

inline constexpr int kNoDesktopHere = 3;

struct Contact {
  int frame;
  std::string move;  // the attacker's state, short
  bool on_B;
};

class Plan {
 public:
  explicit Plan(int scene) : engine_(test::game_engine()), console_(*engine_) {
    engine_->load_now(scene);
    A_ = engine_->scene()->find("Robo_A")->get<eng::Animator>();
    B_ = engine_->scene()->find("Robo_B")->get<eng::Animator>();
    unscored_ = game::UnscoredContact::of(engine_->scene()->find("Robo_B"));
  }
  void run(const std::string& line) {
    console_.run(line);
    script_ += line + "\n";
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  /// Runs frames until `done` holds (at most `limit`).
  bool until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) step();
    return done();
  }
  bool shown_ready(const char* name) const {
    const eng::GameObject* o = engine_->scene()->find_any(name);
    const auto* b = o ? o->get<eng::Button>() : nullptr;
    return b && b->live() && b->ready();
  }
  static constexpr int kHold = 6;
  /// Presses a control for a few frames, then waits up to `limit` frames for a blow.
  void press(const char* name, int limit = 120) {
    const std::size_t before = contacts_.size();
    run(std::string("press ") + name);
    frames(kHold);  // a press the animator sees before its release
    run(std::string("release ") + name);
    until([&] { return contacts_.size() > before; }, limit);
  }
  /// The fight's controls still on screen.
  std::vector<std::string> shown_controls() const {
    std::vector<std::string> names;
    for (const game::settings::Control& c : game::settings::kControls) names.push_back(c.object);
    names.insert(names.end(), {"PauseButton", "Bell"});
    std::vector<std::string> shown;
    for (const std::string& n : names)
      if (const eng::GameObject* o = engine_->scene()->find_any(n); o && o->active()) shown.push_back(n);
    return shown;
  }
  const std::vector<Contact>& contacts() const { return contacts_; }
  int ended_at() const { return ended_at_; }
  const std::string& script() const { return script_; }
  int frame() const { return frame_; }

 private:
  void step() {
    const float a = FightState::health_A, b = FightState::health_B;
    const int touches = unscored_ ? unscored_->count() : 0;
    console_.run("frames 1");
    ++frame_;
    auto short_name = [](const eng::Animator* anim) {
      std::string s = anim->current_state_name();
      return s.substr(s.find('.') + 1);
    };
    if (FightState::health_B < b || (unscored_ && unscored_->count() > touches))
      contacts_.push_back({frame_, short_name(A_), true});
    if (FightState::health_A < a) contacts_.push_back({frame_, short_name(B_), false});
    if (!ended_at_ && (FightState::isWin || FightState::isLose)) ended_at_ = frame_;
    // Consecutive frames are written as one "frames N" line.
    const std::string tail = "frames ";
    const std::size_t last = script_.rfind('\n', script_.size() >= 2 ? script_.size() - 2 : 0);
    const std::size_t start = last == std::string::npos ? 0 : last + 1;
    if (!script_.empty() && script_.compare(start, tail.size(), tail) == 0) {
      const int n = std::stoi(script_.substr(start + tail.size()));
      script_.erase(start);
      script_ += tail + std::to_string(n + 1) + "\n";
    } else {
      script_ += tail + "1\n";
    }
  }

  std::unique_ptr<eng::Engine> engine_;
  app::Console console_;
  eng::Animator* A_ = nullptr;
  eng::Animator* B_ = nullptr;
  const game::UnscoredContact* unscored_ = nullptr;  // the blows that cost nothing
  std::string script_;
  std::vector<Contact> contacts_;
  int frame_ = 0, ended_at_ = 0;
};

struct Seen {
  float visible = -1.0f, height = -1.0f, covered = -1.0f;
};
/// By frame, then by robot ("Robo_A", "Robo_B").
using Shots = std::map<int, std::map<std::string, Seen>>;

struct Screen {
  const char* name;
  int width, height;
};
inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
inline constexpr Screen kDesktop{"Desktop1280x720", 1280, 720};

/// Runs the plan's script in the binary at `screen`'s size, measuring both robots at
/// the frames `at`. Sets `skipped` where no offscreen GL ES 3.0 context can be had.
inline Shots shoot(const Plan& plan, int scene, const std::vector<int>& at, bool& skipped,
                   const Screen& screen = kDesktop) {
  test::TempDir dir;
  const std::string script = dir.file("script.txt");
  std::ofstream(script) << plan.script();
  std::string frames;
  for (int f : at) frames += (frames.empty() ? "" : ",") + std::to_string(f);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const test::RunResult r = test::run_ringbots(
      {"--screenshot", dir.file("shot.png"), "--frames", "1", "--scene", std::to_string(scene), "--script", script,
       "--width", std::to_string(screen.width), "--height", std::to_string(screen.height), "--coverage",
       "Robo_A,Robo_B", "--coverage-at", frames, "--quiet"},
      "", {"SDL_VIDEODRIVER=offscreen", asan_options});
  Shots seen;
  skipped = r.status == kNoDesktopHere;
  if (skipped) return seen;
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    int frame = 0;
    char name[64] = {};
    Seen s;
    if (std::sscanf(line.c_str(), "at %d coverage %63s visible=%f height=%f covered=%f", &frame, name, &s.visible,
                    &s.height, &s.covered) == 5)
      seen[frame][name] = s;
  }
  return seen;
}

}  // namespace fight_plan
