// A press the fight turns down answers with a dull tick, and only that: the fight runs
// on exactly as it would have without the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "engine/ui/widgets.h"
#include "tests/game/audio/sound_scene.h"

namespace {

struct Outcome {
  int ticks = 0;
  std::string hash;
};

// Round 1 as robot B walks in, the uppercut's gate shut; `taps` go through the router.
Outcome fight(const std::vector<const char*>& taps) {
  auto engine = test::game_engine();
  app::Console console(*engine);
  console.run("scene 3");
  const eng::Button* uppercut = engine->scene()->find("SurpriseUpperCut")->get<eng::Button>();
  console.run("frames 2");
  for (int i = 0; i < 300 && uppercut->ready(); ++i) console.run("frames 1");
  EXPECT_FALSE(uppercut->ready());
  std::vector<test::ClipStart> starts;
  test::listen_to_starts(*engine, starts);
  // The same frames whatever the taps, so that the hashes compare.
  for (std::size_t i = 0; i < 3; ++i) {
    if (i < taps.size()) {
      EXPECT_EQ(console.run(std::string("tap ") + taps[i]), taps[i]);
    }
    console.run("frames 1");
  }
  console.run("frames 120");
  Outcome run;
  for (const auto& s : starts) run.ticks += s.clip == "Refused Tick" && s.object == "PressSound";
  run.hash = console.run("hash");
  return run;
}

TEST(PressSound, ARefusedPressTicksOnceAndChangesNothingElse) {
  const Outcome quiet = fight({});
  const Outcome refused = fight({"SurpriseUpperCut", "SurpriseUpperCut"});
  EXPECT_EQ(quiet.ticks, 0);
  EXPECT_EQ(refused.ticks, 2);
  EXPECT_EQ(refused.hash, quiet.hash);
  // A press that is taken, or one on a button with no gate, does not tick.
  EXPECT_EQ(fight({"Bell"}).ticks, 0);
}

}  // namespace
