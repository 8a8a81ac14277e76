// The moments that pay off are seen. Robot A throws every one of its moves in round 1
// and finishes with the last kick; robot B lands each of its attacks in round 10 on a
// robot A that stands, until the defeat. At every blow's contact frame both robots
// are at least a quarter of the picture's height and 90 % seen; 300, 700 and 1100
// frames after each knock-out the winner is 90 % seen, a fifth of the height tall and
// less than a tenth under the card, the fight's controls gone. (The surprise uppercut
// costs nothing: its contact is the one robot B's unscored contacts count.) Each
// fight is planned in this
// process (the contact frames found as it goes), then shot once by the binary with
// the same commands (--coverage-at). Skipped where no offscreen GL ES 3.0 context can
// be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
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

namespace {

constexpr int kNoDesktopHere = 3;
constexpr int kAfterKnockOut[] = {300, 700, 1100};
// What a contact frame shows of each robot at least.
constexpr float kContactTall = 0.25f;
constexpr float kContactSeen = 0.9f;

using game::FightState;

struct Contact {
  int frame;
  std::string move;  // the attacker's state, short
  bool on_B;
};

// Runs a fight through the console, frame by frame, writing down the commands (the
// binary's script) and the frames where a blow lands or the round ends.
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
    const auto* b = engine_->scene()->find_any(name)->get<eng::Button>();
    return b->live() && b->ready();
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
    pending_ += 1;
    flush_frames();
  }
  void flush_frames() {
    // Consecutive frames are written as one "frames N" line.
    const std::string tail = "frames ";
    const std::size_t last = script_.rfind('\n', script_.size() >= 2 ? script_.size() - 2 : 0);
    const std::size_t start = last == std::string::npos ? 0 : last + 1;
    if (script_.compare(start, tail.size(), tail) == 0 && !script_.empty()) {
      const int n = std::stoi(script_.substr(start + tail.size()));
      script_.erase(start);
      script_ += tail + std::to_string(n + pending_) + "\n";
    } else {
      script_ += tail + std::to_string(pending_) + "\n";
    }
    pending_ = 0;
  }

  std::unique_ptr<eng::Engine> engine_;
  app::Console console_;
  eng::Animator* A_ = nullptr;
  eng::Animator* B_ = nullptr;
  const game::UnscoredContact* unscored_ = nullptr;  // the blows that cost nothing
  std::string script_;
  std::vector<Contact> contacts_;
  int frame_ = 0, ended_at_ = 0, pending_ = 0;
};

struct Seen {
  float visible = -1.0f, height = -1.0f, covered = -1.0f;
};

// "at F coverage NAME visible=V height=H covered=C" lines by frame and name.
std::map<int, std::map<std::string, Seen>> shoot(const Plan& plan, int scene, const std::vector<int>& at,
                                                 bool& skipped) {
  test::TempDir dir;
  const std::string script = dir.file("script.txt");
  std::ofstream(script) << plan.script();
  std::string frames;
  for (int f : at) frames += (frames.empty() ? "" : ",") + std::to_string(f);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const test::RunResult r = test::run_ringbots(
      {"--screenshot", dir.file("shot.png"), "--frames", "1", "--scene", std::to_string(scene), "--script", script,
       "--coverage", "Robo_A,Robo_B", "--coverage-at", frames, "--quiet"},
      "", {"SDL_VIDEODRIVER=offscreen", asan_options});
  std::map<int, std::map<std::string, Seen>> seen;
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

void check(const Plan& plan, int scene, const std::set<std::string>& moves, bool robot_A_wins) {
  ASSERT_GT(plan.ended_at(), 0) << "the round never ended";
  std::vector<int> at;
  std::set<std::string> landed;
  for (const Contact& c : plan.contacts()) {
    if (c.frame > plan.ended_at()) continue;
    at.push_back(c.frame);
    landed.insert(c.move);
  }
  for (const std::string& m : moves) EXPECT_TRUE(landed.count(m)) << m << " never landed";
  for (int after : kAfterKnockOut) at.push_back(plan.ended_at() + after);
  bool skipped = false;
  const auto seen = shoot(plan, scene, at, skipped);
  if (skipped) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  for (const Contact& c : plan.contacts()) {
    if (c.frame > plan.ended_at()) continue;
    ASSERT_TRUE(seen.count(c.frame)) << "no measure at frame " << c.frame;
    for (const char* robot : {"Robo_A", "Robo_B"}) {
      const Seen& s = seen.at(c.frame).at(robot);
      std::printf("  %-18s frame %5d %s visible %.3f height %.3f\n", c.move.c_str(), c.frame, robot, s.visible, s.height);
      EXPECT_GE(s.height, kContactTall) << robot << " at the contact of " << c.move << ", frame " << c.frame;
      EXPECT_GE(s.visible, kContactSeen) << robot << " at the contact of " << c.move << ", frame " << c.frame;
    }
  }
  EXPECT_EQ(plan.shown_controls(), std::vector<std::string>{}) << "controls left on screen after the knock-out";
  const char* winner = robot_A_wins ? "Robo_A" : "Robo_B";
  for (int after : kAfterKnockOut) {
    const int f = plan.ended_at() + after;
    ASSERT_TRUE(seen.count(f)) << "no measure at frame " << f;
    const Seen& s = seen.at(f).at(winner);
    EXPECT_GE(s.visible, 0.9f) << winner << ", " << after << " frames after the knock-out";
    EXPECT_GE(s.height, 0.2f) << winner << ", " << after << " frames after the knock-out";
    EXPECT_LT(s.covered, 0.1f) << winner << ", " << after << " frames after the knock-out";
  }
}

TEST(PayoffFraming, EveryMoveOfRobotAAndTheKnockOut) {
  Plan p(3);
  for (const char* charge : {"SuperPunches", "SuperKicks", "FlipKicks", "LegSweeps"})
    p.run(std::string("set pref.") + charge + " 9");
  p.frames(200);
  const auto ready = [&](const char* name) { return [&p, name] { return p.shown_ready(name); }; };
  for (const char* move : {"R_punch", "Kick", "JabCross", "LegSweep", "SurpriseUpperCut"}) {
    if (!p.until(ready(move), 120)) {  // the close moves: a step in brings them
      p.run("press Proceed");
      p.until(ready(move), 120);
      p.run("release Proceed");
    }
    ASSERT_TRUE(p.until(ready(move))) << move << " never offered";
    p.press(move);
  }
  for (const char* move : {"R_punch", "Kick"}) {  // their power moves, POWER held
    ASSERT_TRUE(p.until(ready(move))) << move << " never offered";
    p.run("press Combo");
    p.press(move);
    p.run("release Combo");
  }
  ASSERT_TRUE(p.until([] { return static_cast<bool>(FightState::isClick_enable); }));
  p.run("press Retreat");
  p.frames(60);
  p.run("release Retreat");
  ASSERT_TRUE(p.until(ready("flipKick"))) << "the flip kick never offered";
  p.press("flipKick", 240);
  p.run("set lookatMe_B.health_B 20.5");
  ASSERT_TRUE(p.until(ready("superKick"))) << "the last kick never offered";
  p.run("press superKick");
  ASSERT_TRUE(p.until([&] { return p.ended_at() > 0; }, 900)) << "no knock-out";
  p.frames(kAfterKnockOut[2] + 1);
  // (The plain punch and kick now miss here: robot B stops just beyond their reach.)
  check(p, 3, {"JabCross", "LegSweep_A", "SurpriseUpperCut_A", "comboPunch_A", "Kick2", "flipkick", "SuperKick"},
        true);
}

TEST(PayoffFraming, EveryAttackOfRobotBAndTheDefeat) {
  Plan p(12);
  std::set<std::string> kinds;
  // Robot A stands; once each attack has landed, the next blow is the last.
  ASSERT_TRUE(p.until(
      [&] {
        for (const Contact& c : p.contacts())
          if (!c.on_B) kinds.insert(c.move);
        return kinds.size() >= 2;
      },
      60 * 40))
      << kinds.size() << " kinds of robot B's attacks landed";
  p.run("set scriptManager.health_A 1");
  ASSERT_TRUE(p.until([&] { return p.ended_at() > 0; }, 60 * 20)) << "no defeat";
  p.frames(kAfterKnockOut[2] + 1);
  check(p, 12, {}, false);
}

}  // namespace
