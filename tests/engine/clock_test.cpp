// The clock the engine owns: the time scale has one way in, which records who used it.
#include <gtest/gtest.h>

#include "app/console.h"
#include "engine/time/time.h"
#include "tests/support/fixture.h"

namespace {

// Two engines run side by side with only one slowed, and then a console script changes the scale
// by different routes, so both the scale and the name recorded with it are checked. Sixty frames
// make one second at scale 1 and half a second at 0.5, while the frame count stays 60 whatever the
// scale.
TEST(Clock, EachEngineOwnsItsClockAndKnowsWhoSetTheScale) {
  auto a = test::engine_with_scene([](eng::Scene&) {});
  auto b = test::engine_with_scene([](eng::Scene&) {});
  EXPECT_EQ(a->clock().scale_set_by(), "engine");
  a->clock().set_scale(0.5f, "test");
  EXPECT_FLOAT_EQ(b->clock().scale(), 1.0f);
  test::run_frames(*a, 60);
  test::run_frames(*b, 60);
  EXPECT_NEAR(a->clock().game_clock(), 0.5, 1e-5);
  EXPECT_NEAR(b->clock().game_clock(), 1.0, 1e-5);
  EXPECT_EQ(a->clock().frame_count(), 60u);
  EXPECT_EQ(a->clock().scale_set_by(), "test");
}

TEST(Clock, TheConsoleShowsWhoSetTheScaleLast) {
  auto engine = test::game_engine();
  app::Console console(*engine);
  // The order matters, as each line answers from the state the earlier ones left. Pause brings the
  // scale to 0 and is named as its setter until the console's own set takes over.
  const std::pair<const char*, const char*> script[] = {
      {"scene 3", "ok"},
      {"frames 1", "ok"},
      {"get time.scale", "1"},
      {"call scriptManager Pause", "ok"},
      {"get time.scale", "0"},
      {"get time.scale.by", "scriptManager.Pause"},
      {"set time.scale 0.25", "ok"},
      {"get time.scale.by", "console"},
      {"set time.scale.by me", "error: time.scale.by is read-only; set time.scale"},
  };
  for (const auto& [command, answer] : script) EXPECT_EQ(console.run(command), answer) << command;
}

}  // namespace
