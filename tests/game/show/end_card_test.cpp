// The win and defeat panels are cards beside the robots: the ring stays in sight
// around them, yet a press anywhere outside the card still reaches no fight control.
#include <gtest/gtest.h>

#include "app/console.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace {

TEST(EndCards, LeaveTheRingInSightAndKeepPressesFromTheFightControls) {
  for (const auto& [health, panel] : {std::pair{"lookatMe_B.health_B", "WinPanel"},
                                      std::pair{"scriptManager.health_A", "DefeatPanel"}}) {
    auto e = test::game_engine();
    app::Console console(*e);
    console.run("scene 3");
    console.run("seconds 2");
    console.run(std::string("set ") + health + " 0");
    console.run("frames 2");
    ASSERT_EQ(console.run(std::string("shown ") + panel), "true") << panel;
    const eng::Scene& s = *e->scene();

    // The veil over the whole screen is nearly clear; the card covers under a third.
    const auto* veil = s.find(panel)->get<eng::Image>();
    ASSERT_NE(veil, nullptr);
    EXPECT_LE(veil->color.a, 0.2f) << panel;
    const eng::Rect card = s.find_any(std::string(panel) + "Box")->get<eng::Image>()->rect();
    const glm::vec2 size = card.max - card.min;
    EXPECT_LT(size.x * size.y, eng::Canvas::reference.x * eng::Canvas::reference.y / 3.0f) << panel;

    // The middle of the screen, where the robots are, and the punch button are out of
    // the card, and a press there lands on nothing.
    const glm::vec2 middle = eng::Canvas::reference * 0.5f;
    EXPECT_FALSE(middle.x >= card.min.x && middle.x <= card.max.x) << panel;
    EXPECT_EQ(eng::hit_test(s, middle), nullptr) << panel;
    const eng::Rect punch = s.find_any("R_punch")->get<eng::Button>()->rect();
    EXPECT_EQ(eng::hit_test(s, (punch.min + punch.max) * 0.5f), nullptr) << panel;
  }
}

}  // namespace
