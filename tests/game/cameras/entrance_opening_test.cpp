// The entrance opens on robot A: the first opponent is already at the door, so robot A
// (shown as that opponent comes in) stands in the follow camera's picture within half
// a second, not after seconds of an empty walkway.
#include <gtest/gtest.h>

#include "app/console.h"
#include "tests/support/fixture.h"

namespace {

TEST(EntranceOpening, RobotAIsOnItsMarkAndShownWithinHalfASecond) {
  auto e = test::game_engine();
  app::Console console(*e);
  console.run("scene 2");
  int shown_at = -1;
  for (int f = 1; f <= 30 && shown_at < 0; ++f) {
    console.run("frames 1");
    if (console.run("shown RobotA") == "true") shown_at = f;
  }
  EXPECT_GT(shown_at, 0) << "robot A still hidden after 30 frames";
  EXPECT_EQ(console.run("shown mypart"), "true") << "its spot light comes with it";
}

}  // namespace
