// The end of the campaign: round 10's NEXT ROUND after a win opens the champion
// scene with the campaign's figures, and it writes none of the twelve keys.

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/save/progress_keys.h"
#include "tests/game/menus/menu_scene.h"

namespace {

// Plays the end of the campaign through real scenes: it sets the fighters' static health to decide
// a round, follows the buttons to the champion scene and compares the campaign's stored keys
// before and after. press() finds only shown buttons and then runs two frames, so that a requested
// scene change has happened when it returns. The figures for rounds, cash and moves build up
// across fights in one store, while the crowns in the selection scene follow from the unlock
// counters alone.
class Champion : public test::MenuScene {
 protected:
  std::map<std::string, int> twelve() {
    std::map<std::string, int> v;
    for (const char* k : game::keys::all) v[k] = pref(k);
    return v;
  }
  void press(const std::string& name) {
    auto* b = engine->scene()->find(name) ? engine->scene()->find(name)->get<eng::Button>() : nullptr;
    ASSERT_NE(b, nullptr) << name << " is not shown";
    b->press();
    b->release();
    test::run_frames(*engine, 2);
  }
};

TEST_F(Champion, WinningRoundTenLeadsToTheChampionAndHomeLeadsBack) {
  open(12, {{"LevelCashPref", 500}, {"ActiveSW", 1}, {"ActiveMirage", 1}, {"UOR", 3}, {"USWR", 4}, {"UMR", 2}});
  game::scriptManager::health_A = 50.0f;
  game::lookatMe_B::health_B = 0.0f;
  test::run_frames(*engine, 1);
  ASSERT_TRUE(on("WinPanel"));
  press("WinNext");
  ASSERT_EQ(engine->active_scene_number(), 13);
  // Taken after the win has been stored (UMR went from 2 to 3), so the comparison at the end
  // covers only the champion scene and the way home.
  const auto before = twelve();
  EXPECT_EQ(before.at("UMR"), 3);
  EXPECT_EQ(text("RoundsWonText"), "1");
  EXPECT_EQ(text("CashEarnedText"), "5000$");  // half health left in round 10
  test::run_frames(*engine, 120);
  press("ChampionHome");
  EXPECT_EQ(engine->active_scene_number(), 0);
  EXPECT_EQ(twelve(), before);
}

TEST_F(Champion, TheFiguresCountMovesAndWinsAcrossFights) {
  // Each attack robot A starts is one move, however it was asked for.
  auto throw_move = [&](const char* bool_param) {
    auto* anim = engine->scene()->find("Robo_A")->get<eng::Animator>();
    // Held for three frames so the animator sees it, then let go for 90 so the attack can end and
    // the next one counts as a new start.
    anim->set_bool(bool_param, true);
    test::run_frames(*engine, 3);
    anim->set_bool(bool_param, false);
    test::run_frames(*engine, 90);
  };
  open(3);
  throw_move("punchR");
  throw_move("punchR");
  game::lookatMe_B::health_B = 0.0f;
  test::run_frames(*engine, 1);
  open(4);
  throw_move("Kick1");
  open(13);
  // Only the first fight was won; scene 4 was left undecided, yet its kick counts: 2 + 1 = 3
  // moves.
  EXPECT_EQ(text("RoundsWonText"), "1");
  EXPECT_EQ(text("MovesUsedText"), "3");
  press("PlayAgain");
  EXPECT_EQ(engine->active_scene_number(), 1);
}

TEST_F(Champion, TheSelectionCrownsBeatenOpponentsOnly) {
  open(1, {{"UOR", 3}, {"USWR", 2}});
  EXPECT_TRUE(engine->scene()->find_any("OppRobo[0].Crown"));
  // find_any() also finds hidden objects, so an unearned crown must not exist at all. SW at 2 is
  // not yet beaten; at 4, below, it is.
  EXPECT_FALSE(engine->scene()->find_any("OppRobo[1].Crown"));
  EXPECT_FALSE(engine->scene()->find_any("ChampionMark"));
  open(1, {{"UOR", 3}, {"USWR", 4}, {"UMR", 3}});
  EXPECT_TRUE(engine->scene()->find_any("MyRobot.Crown"));
  EXPECT_TRUE(engine->scene()->find_any("ChampionMark"));
}

}  // namespace
