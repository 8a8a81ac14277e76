// The fight as the player sees it: both robots framed in round 1 when idle and at the
// moment a punch and a kick land, measured by the binary's object-id pass
// (--coverage). Skipped where no offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/console.h"
#include "game/hits/lookatMe_B.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kNoDesktopHere = 3;

struct FramingCase {
  const char* name;
  const char* script;  // run before the one frame that is shot
  bool blow_lands;     // robot B loses health in the shot frame
};

void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

struct Seen {
  float visible = -1.0f, height = -1.0f;
};

// "coverage NAME visible=V height=H" lines by name.
std::map<std::string, Seen> parse(const std::string& out) {
  std::map<std::string, Seen> seen;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    char name[64] = {};
    Seen s;
    if (std::sscanf(line.c_str(), "coverage %63s visible=%f height=%f", name, &s.visible, &s.height) == 3)
      seen[name] = s;
  }
  return seen;
}

class FightFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FightFraming, ShowsRobotBClearOfRobotAAndBothRobotsTall) {
  const FramingCase& c = GetParam();

  // The same commands in this process: the shot frame is the blow's contact frame.
  {
    auto e = test::game_engine();
    e->load_now(3);
    app::Console console(*e);
    std::istringstream lines(c.script);
    for (std::string line; std::getline(lines, line);) console.run(line);
    const float before = game::lookatMe_B::health_B;
    test::run_frames(*e, 1);
    if (c.blow_lands)
      EXPECT_LT(game::lookatMe_B::health_B, before) << "the shot frame is not the frame the blow lands";
    else
      EXPECT_EQ(game::lookatMe_B::health_B, before);
  }

  test::TempDir dir;
  const std::string script = dir.file("script.txt"), png = dir.file("shot.png");
  std::ofstream(script) << c.script;
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const test::RunResult r = test::run_ringbots({"--screenshot", png, "--frames", "1", "--scene", "3", "--script",
                                                script, "--coverage", "Robo_A,Robo_B", "--quiet"},
                                               "", {"SDL_VIDEODRIVER=offscreen", asan_options});
  if (r.status == kNoDesktopHere) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  ASSERT_EQ(r.status, 0) << r.err;
  const auto seen = parse(r.out);
  ASSERT_EQ(seen.count("Robo_A"), 1u) << r.out;
  ASSERT_EQ(seen.count("Robo_B"), 1u) << r.out;
  EXPECT_GE(seen.at("Robo_B").visible, 0.7f) << "robot A hides robot B";
  EXPECT_GE(seen.at("Robo_A").height, 0.25f);
  EXPECT_GE(seen.at("Robo_B").height, 0.25f);
}

// At 120 frames robot B has walked into range; a punch lands on the 15th frame after
// its press, a kick on the 22nd.
INSTANTIATE_TEST_SUITE_P(
    Round1, FightFraming,
    ::testing::Values(FramingCase{"Idle", "frames 119\n", false},
                      FramingCase{"PunchContact", "frames 120\npress R_punch\nframes 14\n", true},
                      FramingCase{"KickContact", "frames 120\npress Kick\nframes 21\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
