// A blow's close-up is presentation: it runs on real time while the fight runs, and
// while the fight is paused its picture stands still with everything else, then goes
// on where it stopped.
#include <gtest/gtest.h>

#include <optional>

#include "app/console.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "tests/support/fixture.h"

namespace {

TEST(ShotDirectorInRound1, APausedFightHoldsItsCloseUpAndTheCloseUpGoesOnAfter) {
  auto engine = test::game_engine();
  app::Console console{*engine};
  engine->load_now(3);
  eng::Camera* camera = nullptr;
  for (const auto& o : engine->scene()->objects())
    if (auto* c = o->get<eng::Camera>(); c && c->main) camera = c;
  ASSERT_NE(camera, nullptr);

  // Robot B walks in and attacks; its blows are shown in close-ups.
  int frames = 0;
  for (; frames < 900 && !camera->cut; ++frames) console.run("frames 1");
  ASSERT_TRUE(camera->cut.has_value()) << "no close-up in 900 frames";
  console.run("frames 3");
  ASSERT_TRUE(camera->cut.has_value());

  ASSERT_EQ(console.run("press PauseButton"), "ok");
  console.run("release PauseButton");
  console.run("frames 1");
  ASSERT_TRUE(camera->cut.has_value());
  const eng::Camera::Shot held = *camera->cut;
  for (int i = 0; i < 180; ++i) {  // three real seconds: longer than any close-up
    console.run("frames 1");
    ASSERT_TRUE(camera->cut.has_value()) << "the close-up ended in a pause, frame " << i;
    EXPECT_EQ(camera->cut->position, held.position) << "frame " << i;
    EXPECT_EQ(camera->cut->rotation, held.rotation) << "frame " << i;
  }

  ASSERT_EQ(console.run("press ResumeButton"), "ok");
  console.run("release ResumeButton");
  int left = 0;
  for (; left < 300 && camera->cut; ++left) console.run("frames 1");
  EXPECT_GT(left, 1) << "the close-up did not go on after the pause";
  EXPECT_LT(left, 300) << "the close-up never ended";
}

}  // namespace
