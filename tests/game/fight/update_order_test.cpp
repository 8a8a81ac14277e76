// The fight's update order: whatever the lines of its builder, the scene runs the
// fight's components in the steps the order names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/fight/update_order.h"
#include "tests/support/fixture.h"

namespace {

// The first run position of each class, in the order the fight needs them.
TEST(FightUpdateOrder, TheFightsComponentsRunInTheirSteps) {
  auto e = test::game_engine();
  e->load_now(3);
  const std::vector<eng::Component*> order = e->scene()->run_order();
  const char* expected[] = {"LevelManager",      "FrontOfOpponent", "lookAt",          "lookatMe_B",
                            "TrainingCoach",     "scriptManager",   "CampaignTally",   "OpponentDistanceFeed",
                            "PunchesSoundManager", "SoundManager",  "RoundReplay",     "HitFeedback"};
  std::vector<std::string> seen;
  for (const eng::Component* c : order)
    for (const char* name : expected)
      if (c->class_name() == name && std::find(seen.begin(), seen.end(), name) == seen.end()) seen.emplace_back(name);
  EXPECT_EQ(seen, std::vector<std::string>(std::begin(expected), std::end(expected)));
  // Every component the scene built has a step of the fight's own, before anything that joins.
  for (const eng::Component* c : e->scene()->components())
    EXPECT_LT(c->order(), game::order_of(game::FightStep::Joined)) << c->class_name();
}

}  // namespace
