// The words across a fight: "ROUND N" then "FIGHT!" as every fight scene opens, gone
// once the fight is on, and "K.O." the moment a robot's health is spent.
#include <gtest/gtest.h>

#include "app/console.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

namespace {

// Steps a fight scene through its opening and through a knockout, reading the banner's visibility
// and words by console command. The opening is checked for several scenes, the knockout once for
// each robot's health. The checks depend on elapsed time, so the order and length of the waits
// matter.
struct BannerCase {
  int scene;
  const char* round;
};

class FightBannerOpens : public ::testing::TestWithParam<BannerCase> {};

TEST_P(FightBannerOpens, WithTheRoundThenFightThenClears) {
  auto e = test::game_engine();
  app::Console console(*e);
  console.run("scene " + std::to_string(GetParam().scene));
  console.run("frames 2");
  EXPECT_EQ(console.run("shown FightBanner"), "true");
  EXPECT_EQ(console.run("text FightBanner"), GetParam().round);
  // About 1.5 s in, the second caption must be up; one more second, about 2.5 s in all, and the
  // banner must be gone.
  console.run("seconds 1.5");
  EXPECT_EQ(console.run("text FightBanner"), "FIGHT!");
  console.run("seconds 1");
  EXPECT_EQ(console.run("shown FightBanner"), "false");
}

// The round is the scene number less two: scene 7 expects "ROUND 5", and scene 12 covers a
// two-digit round.
INSTANTIATE_TEST_SUITE_P(Rounds, FightBannerOpens,
                         ::testing::Values(BannerCase{3, "ROUND 1"}, BannerCase{7, "ROUND 5"},
                                           BannerCase{12, "ROUND 10"}),
                         [](const auto& info) { return test::case_name("scene", info.param.scene); });

TEST(FightBanner, SaysKnockoutWhenEitherHealthIsSpent) {
  for (const char* health : {"lookatMe_B.health_B", "scriptManager.health_A"}) {
    auto e = test::game_engine();
    app::Console console(*e);
    console.run("scene 3");
    // Waits out the opening words, so the banner seen after the health drops can only come from
    // the knockout.
    console.run("seconds 3");
    ASSERT_EQ(console.run("shown FightBanner"), "false");
    console.run(std::string("set ") + health + " 0");
    console.run("frames 1");
    EXPECT_EQ(console.run("shown FightBanner"), "true") << health;
    EXPECT_EQ(console.run("text FightBanner"), "K.O.") << health;
    console.run("seconds 4");
    EXPECT_EQ(console.run("shown FightBanner"), "false") << health;
  }
}

}  // namespace
