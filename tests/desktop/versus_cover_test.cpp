// In a versus fight both players' controls fill the screen's lower corners; the fighters
// stay clear of them. A round is fought by both players' buttons (both walk in, player
// 2 throws each of its attacks, player 1 its punch, kick and power punch, then punches
// and takes the last kick to the knock-out), then its winner's shot and card: measured
// every third of a second at a desktop window's size, an old 4:3 monitor's and a
// phone's wide screen, no robot (after the knock-out, the winner) has 2 % of itself
// under a button, a bar, a card or a text's letters. The
// round is planned in this process, then shot by the binary with the same commands
// (--coverage-at). Skipped where no offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/console.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/rounds.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kNoDesktopHere = 3;
constexpr int kEvery = 20;              // frames between two measures
// The fall, the winner's shot and the card; from the knock-out on only the winner is
// measured, for the card stands by the fallen robot, as in any round.
constexpr int kAfterKnockOut = 6 * 60;
constexpr float kReach = 3.2f;          // both robots' punches land closer than this

using game::FightState;

// A versus round run through the console frame by frame, its commands written down
// as the binary's script.
class Round {
 public:
  Round() : engine_(test::game_engine()), console_(*engine_) { engine_->load_now(game::scene_no::kVersus); }
  void run(const std::string& line) {
    console_.run(line);
    script_ += line + "\n";
  }
  void frames(int n) {
    if (n <= 0) return;
    console_.run("frames " + std::to_string(n));
    script_ += "frames " + std::to_string(n) + "\n";
    frame_ += n;
  }
  bool until(const std::function<bool()>& done, int limit) {
    int n = 0;
    for (; n < limit && !done(); ++n) {
      console_.run("frames 1");
      ++frame_;
    }
    if (n > 0) script_ += "frames " + std::to_string(n) + "\n";
    return done();
  }
  bool ready(const char* name) const {
    eng::GameObject* o = engine_->scene()->find_any(name);
    const auto* b = o ? o->get<eng::Button>() : nullptr;
    return b && eng::reachable(*engine_->scene(), *b) && b->ready();
  }
  /// A press a few frames long, then the move's time to play out.
  void tap(const char* name, int after = 50) {
    run(std::string("press ") + name);
    frames(6);
    run(std::string("release ") + name);
    frames(after);
  }
  const std::string& script() const { return script_; }
  int frame() const { return frame_; }
  int ended_at = 0;  ///< the knock-out's frame

 private:
  std::unique_ptr<eng::Engine> engine_;
  app::Console console_;
  std::string script_;
  int frame_ = 0;
};

void fight_out(Round& r) {
  ASSERT_TRUE(r.until([&] { return r.ready("R_punch") && r.ready("P2_Punch"); }, 20 * 60)) << "no bell";
  r.run("press Proceed");
  r.run("press P2_Forward");
  ASSERT_TRUE(r.until([] { return FightState::disAB < kReach; }, 10 * 60)) << "they never met";
  r.run("release Proceed");
  r.run("release P2_Forward");
  for (const char* move : {"P2_Punch", "R_punch", "P2_Kick", "Kick", "P2_InvertedKick", "P2_LegSweep"}) {
    r.until([&] { return r.ready(move); }, 4 * 60);
    r.tap(move, 90);
  }
  // The power punch: POWER held.
  r.until([&] { return r.ready("R_punch"); }, 4 * 60);
  r.run("press Combo");
  r.tap("R_punch", 6);
  r.run("release Combo");
  // Then player 1 punches until robot B is down, the last kick once it is offered.
  for (int blow = 0; blow < 80 && !FightState::isWin && !FightState::isLose; ++blow) {
    if (FightState::disAB > kReach) {
      r.run("press Proceed");
      r.until([] { return FightState::disAB < kReach; }, 3 * 60);
      r.run("release Proceed");
    }
    const char* move = r.ready("superKick") ? "superKick" : "R_punch";
    r.until([&] { return r.ready(move) || FightState::isWin || FightState::isLose; }, 3 * 60);
    if (FightState::isWin || FightState::isLose) break;
    r.tap(move, 20);
  }
  ASSERT_TRUE(r.until([] { return FightState::isWin || FightState::isLose; }, 10 * 60)) << "no knock-out";
  r.ended_at = r.frame();
  r.frames(kAfterKnockOut);
}

struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class VersusCover : public ::testing::TestWithParam<Screen> {};

TEST_P(VersusCover, BothRobotsStayClearOfBothPlayersControlsOverARound) {
  const Screen& s = GetParam();
  Round round;
  fight_out(round);
  if (HasFatalFailure()) return;
  test::TempDir dir;
  const std::string script = dir.file("script.txt");
  std::ofstream(script) << round.script();
  std::string at;
  for (int f = kEvery; f <= round.frame(); f += kEvery) at += (at.empty() ? "" : ",") + std::to_string(f);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const test::RunResult r = test::run_ringbots(
      {"--screenshot", dir.file("shot.png"), "--frames", "1", "--scene", std::to_string(game::scene_no::kVersus),
       "--script", script, "--width", std::to_string(s.width),
       "--height", std::to_string(s.height), "--coverage", "Robo_A,Robo_B", "--coverage-at", at, "--quiet"},
      "", {"SDL_VIDEODRIVER=offscreen", asan_options});
  if (r.status == kNoDesktopHere) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  int measured = 0;
  float worst[2] = {0.0f, 0.0f};
  const std::string winner = FightState::isWin ? "Robo_A" : "Robo_B";
  for (std::string line; std::getline(lines, line);) {
    int frame = 0;
    char name[64] = {};
    float visible = 0.0f, height = 0.0f, covered = 0.0f;
    if (std::sscanf(line.c_str(), "at %d coverage %63s visible=%f height=%f covered=%f", &frame, name, &visible,
                    &height, &covered) != 5)
      continue;
    ++measured;
    if (frame > round.ended_at && name != winner) continue;
    float& w = worst[std::string(name) == "Robo_A" ? 0 : 1];
    w = std::max(w, covered);
    EXPECT_LT(covered, 0.02f) << name << " is " << covered * 100.0f << " % under the controls at frame " << frame
                              << " (the knock-out at " << round.ended_at << ")";
  }
  EXPECT_EQ(measured, 2 * (round.frame() / kEvery)) << r.out;
  std::printf("  %s: %d frames, the knock-out at %d; most covered: robot A %.2f %%, robot B %.2f %%\n", s.name,
              round.frame(), round.ended_at, worst[0] * 100.0f, worst[1] * 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, VersusCover,
                         ::testing::Values(Screen{"Desktop1280x720", 1280, 720}, Screen{"Monitor1024x768", 1024, 768},
                                           Screen{"Phone844x390", 844, 390}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
