// Once a round is won or lost, every fight control leaves the screen (the round
// controller hides only some); while it runs they stay, and the card's own buttons
// stay with the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "game/settings/settings.h"
#include "tests/support/fixture.h"

namespace {

std::vector<std::string> fight_controls() {
  std::vector<std::string> names;
  for (const game::settings::Control& c : game::settings::kControls) names.push_back(c.object);
  names.insert(names.end(), {"PauseButton", "Bell"});
  return names;
}

TEST(ControlsLeave, EveryFightControlLeavesAtTheEndOfTheRoundAndNotBefore) {
  struct Case {
    const char* health;
    const char* card;
    const char* card_button;
  };
  for (const Case& c : {Case{"lookatMe_B.health_B", "WinPanel", "WinNext"},
                        Case{"scriptManager.health_A", "DefeatPanel", "DefeatHome"}}) {
    auto e = test::game_engine();
    app::Console console(*e);
    console.run("scene 3");
    console.run("seconds 2");
    for (const char* always : {"R_punch", "Kick", "Proceed", "Retreat", "PauseButton"})
      EXPECT_EQ(console.run(std::string("shown ") + always), "true") << always << " before the end";
    console.run(std::string("set ") + c.health + " 0");
    console.run("frames 2");
    for (const std::string& name : fight_controls())
      EXPECT_EQ(console.run("shown " + name), "false") << name << " after " << c.card;
    EXPECT_EQ(console.run(std::string("shown ") + c.card), "true");
    EXPECT_EQ(console.run(std::string("shown ") + c.card_button), "true");
    // They stay gone while the card is up.
    console.run("seconds 3");
    for (const std::string& name : fight_controls())
      EXPECT_EQ(console.run("shown " + name), "false") << name << " 3 s after " << c.card;
  }
}

}  // namespace
