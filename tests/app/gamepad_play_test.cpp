// A whole road by gamepad alone, through the engine's input router: the first-run
// consent, the menu, the selection, the entrance's skip, blows in round 1 by the pad's
// direct fight mapping, and by the pause panel home to the menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/input_router.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/support/fixture.h"

namespace {

using eng::PadButton;

class GamepadAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::game_engine();
    engine_->load_now(0);
    test::run_frames(*engine_, 1);
  }
  // One pad button pressed and let go, a frame for each.
  void tap(PadButton b) {
    engine_->router().pad_down(0, b);
    test::run_frames(*engine_, 1);
    engine_->router().pad_up(0, b);
    test::run_frames(*engine_, 1);
  }
  std::string focus() {
    eng::Button* f = engine_->router().focus();
    return f ? f->object().name() : "nothing";
  }
  bool shown(const char* name) {
    eng::GameObject* o = engine_->scene()->find_any(name);
    return o && o->active();
  }
  int scene() { return engine_->active_scene_number(); }
  // Runs frames until `done` or `seconds` of real time.
  template <class Done>
  bool wait_for(double seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) test::run_frames(*engine_, 1);
    return done();
  }

  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(GamepadAlone, FromTheFirstRunConsentToAFightAndBackToTheMenu) {
  ASSERT_TRUE(shown("Panel"));
  // The greyed OK does nothing, so the focus settles on the tick box.
  tap(PadButton::A);
  EXPECT_TRUE(shown("Icepttick"));
  tap(PadButton::Down);
  EXPECT_EQ(focus(), "okgreenbtn");
  tap(PadButton::A);
  EXPECT_FALSE(shown("Panel"));
  EXPECT_EQ(engine_->prefs().get_int("Once"), 1);

  EXPECT_EQ(focus(), "PlayButton");
  tap(PadButton::A);
  ASSERT_TRUE(wait_for(1.0, [&] { return scene() == 1; }));
  test::run_frames(*engine_, 1);
  EXPECT_EQ(focus(), "PlayerSelBtn");
  tap(PadButton::A);
  EXPECT_EQ(focus(), "SelectOppBtn");
  tap(PadButton::A);
  EXPECT_EQ(focus(), "Round1");
  tap(PadButton::A);
  ASSERT_TRUE(wait_for(1.0, [&] { return scene() == 2; }));
  test::run_frames(*engine_, 1);

  // The bell waits for the landing; SKIP is there at once.
  EXPECT_EQ(focus(), "SkipBtn");
  tap(PadButton::A);
  ASSERT_TRUE(wait_for(10.0, [&] { return scene() == 3; }));
  test::run_frames(*engine_, 2);

  // The fight screen takes the pad directly: no focus, the D-pad steps, A punches.
  EXPECT_TRUE(engine_->router().fight_screen());
  EXPECT_EQ(focus(), "nothing");
  engine_->router().pad_down(0, PadButton::Right);
  EXPECT_TRUE(wait_for(20.0, [] { return game::scriptManager::disAB <= 3.2f; }));
  engine_->router().pad_up(0, PadButton::Right);
  for (int blow = 0; blow < 12 && game::lookatMe_B::health_B >= 100.0f; ++blow) {
    tap(blow % 2 ? PadButton::B : PadButton::A);
    test::run_seconds(*engine_, 1.0);
  }
  EXPECT_LT(game::lookatMe_B::health_B, 100.0f);

  // Start pauses; the pause panel's focus starts on RESUME and walks to HOME.
  tap(PadButton::Start);
  ASSERT_TRUE(shown("PausePanel"));
  EXPECT_EQ(focus(), "ResumeButton");
  tap(PadButton::Right);
  tap(PadButton::Right);
  EXPECT_EQ(focus(), "PauseHome");
  tap(PadButton::A);
  ASSERT_TRUE(wait_for(1.0, [&] { return scene() == 0; }));
  test::run_frames(*engine_, 1);
  EXPECT_FALSE(shown("Panel"));
  EXPECT_EQ(focus(), "PlayButton");
}

TEST_F(GamepadAlone, BBacksOutAndTheStickMovesTheFocusOneStepAPush) {
  engine_->prefs().set_int("Once", 1);
  engine_->load_now(1);
  test::run_frames(*engine_, 1);
  tap(PadButton::A);  // CHOOSE OPPONENT
  tap(PadButton::A);  // FIGHT: Optimus's rounds
  ASSERT_TRUE(shown("LevelsParent"));
  tap(PadButton::B);
  EXPECT_FALSE(shown("LevelsParent"));
  EXPECT_EQ(focus(), "SelectOppBtn");
  // Held over the step, the stick moves once; let back and pushed again, once more.
  engine_->router().pad_stick(0, {0.0f, 0.9f});
  engine_->router().pad_stick(0, {0.0f, 1.0f});
  const std::string first = focus();
  EXPECT_NE(first, "SelectOppBtn");
  engine_->router().pad_stick(0, {0.0f, 0.0f});
  engine_->router().pad_stick(0, {-1.0f, 0.0f});
  EXPECT_NE(focus(), first);
  tap(PadButton::B);
  EXPECT_TRUE(shown("PlayerPanel"));
}

}  // namespace
