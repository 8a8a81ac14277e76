// Round 1 won by one pointer alone, through the engine's input router, with POWER as a
// toggle: never two buttons at once, and power moves all the same.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/input_router.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/settings/settings.h"
#include "tests/support/fixture.h"

namespace {

using game::scriptManager;

class OnePointer : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = test::game_engine(); }

  glm::vec2 centre(const char* name) {
    return engine_->scene()->find_any(name)->get<eng::Button>()->rect().centre();
  }
  bool shown(const char* name) { return engine_->scene()->find_any(name)->active(); }
  // The only pointer there is: down on a button's centre for a frame, then up.
  std::string tap(const char* name) {
    eng::Button* b = engine_->router().pointer_down(kPointer, centre(name));
    test::run_frames(*engine_, 1);
    engine_->router().pointer_up(kPointer);
    test::run_frames(*engine_, 1);
    return b ? b->object().name() : "nothing";
  }

  static constexpr int kPointer = 1;
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(OnePointer, WinsRoundOneWithPowerMovesByTapsAlone) {
  game::settings::set_power_toggle(*engine_, true);
  constexpr int kCharges = 40;
  engine_->prefs().set_int("SuperPunches", kCharges);
  engine_->prefs().set_int("SuperKicks", kCharges);
  engine_->load_now(3);
  test::run_frames(*engine_, 2);

  int powered = 0, latched_seen = 0;
  for (int blow = 0; blow < 200 && !scriptManager::isWin && !scriptManager::isLose; ++blow) {
    // Nearly beaten: the last kick is all that is offered, once both stand.
    if (shown("superKick")) {
      for (int i = 0; i < 180 && !scriptManager::isClick_enable; ++i) test::run_frames(*engine_, 1);
      tap("superKick");
      test::run_seconds(*engine_, 6.0);
      continue;
    }
    // Out of reach: the same pointer holds FORWARD until robot A is there.
    if (scriptManager::disAB > 3.4f) {
      ASSERT_NE(engine_->router().pointer_down(kPointer, centre("Proceed")), nullptr);
      for (int i = 0; i < 600 && scriptManager::disAB > 3.0f; ++i) test::run_frames(*engine_, 1);
      engine_->router().pointer_up(kPointer);
      test::run_frames(*engine_, 1);
    }
    const int before = engine_->prefs().get_int("SuperPunches") + engine_->prefs().get_int("SuperKicks");
    // A latch a refused press left stays on: another tap would let it go.
    if (!scriptManager::isPowerCombo) {
      ASSERT_EQ(tap("Combo"), "Combo");
    }
    latched_seen += scriptManager::isPowerCombo ? 1 : 0;
    // The attack waits for both robots to stand; the latch waits with it.
    for (int i = 0; i < 180 && !scriptManager::isClick_enable; ++i) test::run_frames(*engine_, 1);
    tap(blow % 2 ? "Kick" : "R_punch");
    const int after = engine_->prefs().get_int("SuperPunches") + engine_->prefs().get_int("SuperKicks");
    powered += before - after;
    test::run_seconds(*engine_, 0.9);
  }
  EXPECT_TRUE(scriptManager::isWin);
  EXPECT_GT(scriptManager::health_A, 0.0f);
  EXPECT_LE(game::lookatMe_B::health_B, 0.0f);
  EXPECT_GT(latched_seen, 0);
  EXPECT_GE(powered, 5) << "the round was won with power moves";
}

}  // namespace
