// The ring's beats: a tick on "3", "2" and "1" and the bell on "GO" of the entrance's
// countdown, and the bell whenever the fight's BELL is rung.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cameras/Cam_Script_Manager.h"
#include "game/fight/scriptManager.h"
#include "tests/game/audio/sound_scene.h"

namespace {

// Keeps the order of `starts`, so index i in the result is that object's i-th start; an object
// that started nothing gives an empty list.
std::vector<test::ClipStart> of(const std::vector<test::ClipStart>& starts, const char* object) {
  std::vector<test::ClipStart> found;
  for (const auto& s : starts)
    if (s.object == object) found.push_back(s);
  return found;
}

TEST(RingSound, TheCountdownTicksThreeTimesAndRingsOnGo) {
  auto engine = test::game_engine();
  engine->load_now(2);
  test::run_frames(*engine, 2);
  std::vector<test::ClipStart> starts;
  test::listen_to_starts(*engine, starts);
  engine->scene()->find("Cam_Script_Manager")->get<game::Cam_Script_Manager>()->skipbtn();
  const double began = engine->mixer().clock();
  // The last beat is due at 3 s; the 0.9 s beyond it lets a stray fifth one show up in the count.
  test::run_seconds(*engine, 3.9);
  const auto beats = of(starts, "RingSound");
  // Asserted, not expected: the loop below indexes four entries and must not run on fewer.
  ASSERT_EQ(beats.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(beats[i].clip, i < 3 ? "Countdown Tick" : "Ring Bell") << i;
    // Beat i is due i seconds after the skip: ticks at 0, 1 and 2 s, the bell at 3 s.
    EXPECT_NEAR(beats[i].at - began, 1.0 * i, 0.05) << i;
  }
}

TEST(RingSound, TheFightsBellRings) {
  auto engine = test::game_engine();
  engine->load_now(4);
  test::run_frames(*engine, 30);
  std::vector<test::ClipStart> starts;
  test::listen_to_starts(*engine, starts);
  engine->scene()->find("scriptManager")->get<game::scriptManager>()->RingTheBell();
  // Runs on past the ring, so a bell repeated on later frames would break the count of one.
  test::run_frames(*engine, 30);
  const auto bells = of(starts, "RingSound");
  ASSERT_EQ(bells.size(), 1u);
  EXPECT_EQ(bells[0].clip, "Ring Bell");
}

}  // namespace
