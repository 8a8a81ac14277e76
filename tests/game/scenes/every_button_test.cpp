// Every shown button of every scene, in the states a player meets, as a finger, a
// key and a gamepad find it: a tap at its centre reaches it (or an open panel keeps
// it from the finger on purpose), nothing drawn later covers it, its key badge names
// a key that presses it, Enter takes the panel's default button, and the gamepad's
// focus can walk to every button within reach.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/console.h"
#include "engine/ui/input_router.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"
#include "tests/game/scenes/audit_states.h"

namespace {

using State = test::ScreenState;
const std::vector<State>& kStates = test::audit_states();

using test::covered_on_purpose;
using test::within;

float overlap(const eng::Rect& a, const eng::Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
  return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
}

class EveryButton : public ::testing::TestWithParam<State> {
 protected:
  void SetUp() override {
    engine_ = test::game_engine();
    console_ = std::make_unique<app::Console>(*engine_);
    for (const char* line : GetParam().steps) ASSERT_NE(console_->run(line).rfind("error", 0), 0u) << line;
  }
  eng::Scene& scene() { return *engine_->scene(); }
  std::vector<eng::Button*> shown() {
    std::vector<eng::Button*> out;
    for (eng::Widget* w : scene().widgets())
      if (auto* b = dynamic_cast<eng::Button*>(w); b && b->live()) out.push_back(b);
    return out;
  }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<app::Console> console_;
};

// An open panel's veil drawn over the button's centre: the panel keeps the finger
// from it on purpose.
bool under_open_panel(const eng::Scene& scene, const eng::Button& b) {
  const auto& all = scene.widgets();
  auto it = std::find(all.begin(), all.end(), &b);
  for (++it; it != all.end(); ++it)
    if ((*it)->live() && (*it)->blocks_pointer && (*it)->rect().contains(b.rect().centre()) &&
        !within(&b.object(), (*it)->object()))
      return true;
  return false;
}

TEST_P(EveryButton, ATapAtEachCentreReachesItsButton) {
  for (eng::Button* b : shown()) {
    const eng::Button* hit = eng::hit_test(scene(), b->rect().centre());
    if (hit == b || under_open_panel(scene(), *b)) continue;
    const std::string over = hit ? hit->object().name() : "nothing";
    EXPECT_TRUE(covered_on_purpose(b->object().name(), over)) << "a tap on " << b->object().name() << " reaches " << over;
  }
}

// While a panel is open, what lies outside it takes no press: every button a finger
// can reach belongs to the topmost veil's panel.
TEST_P(EveryButton, AnOpenPanelTakesEveryPress) {
  const auto& all = scene().widgets();
  auto veil = std::find_if(all.rbegin(), all.rend(), [](const eng::Widget* w) { return w->live() && w->blocks_pointer; });
  if (veil == all.rend()) return;
  for (eng::Button* b : eng::reachable_buttons(scene()))
    EXPECT_TRUE(within(&b->object(), (*veil)->object()))
        << b->object().name() << " takes presses beside the open " << (*veil)->object().name();
}

// Nothing drawn after a button covers it, short of an open panel's veil over it: no
// picture, no card, no other button (what a tap would still reach is no excuse).
TEST_P(EveryButton, NothingIsDrawnOverAShownButton) {
  const auto& all = scene().widgets();
  for (eng::Button* b : shown()) {
    const eng::Rect r = b->rect();
    const float area = (r.max.x - r.min.x) * (r.max.y - r.min.y);
    auto it = std::find(all.begin(), all.end(), b);
    for (++it; it != all.end(); ++it) {
      const eng::Widget* w = *it;
      if (!w->live() || within(&w->object(), b->object()) || dynamic_cast<const eng::Text*>(w)) continue;
      if (w->blocks_pointer && w->rect().contains(r.centre()) && !within(&b->object(), w->object())) break;
      if (covered_on_purpose(b->object().name(), w->object().name()) || w->blocks_pointer) continue;
      EXPECT_LT(overlap(r, w->rect()), 0.02f * area) << w->object().name() << " is drawn over " << b->object().name();
    }
  }
}

TEST_P(EveryButton, EachKeyBadgeNamesAKeyThatPressesItsButton) {
  for (eng::Button* b : eng::reachable_buttons(scene())) {
    if (b->key_hint.empty()) continue;
    const eng::Button* took = engine_->router().key_target(eng::key_for_badge(b->key_hint));
    EXPECT_EQ(took, b) << b->object().name() << "'s badge " << b->key_hint << " presses "
                       << (took ? took->object().name() : "nothing");
  }
}

TEST_P(EveryButton, EnterTakesThePanelsDefaultButton) {
  const eng::Button* top_default = nullptr;
  for (eng::Button* b : eng::reachable_buttons(scene()))
    if (b->is_default && !top_default) top_default = b;
  for (const char* enter : {"Return", "Keypad Enter"}) {
    const eng::Button* took = engine_->router().key_target(enter);
    if (top_default) {
      EXPECT_EQ(took, top_default) << enter << " presses " << (took ? took->object().name() : "nothing");
    } else if (took) {
      EXPECT_EQ(eng::key_for_badge(took->key_hint), "Return") << enter << " presses " << took->object().name();
    }
  }
}

// Off the fight screen the D-pad walks the focus from where it settles to every
// button a finger could press.
TEST_P(EveryButton, TheGamepadFocusReachesEveryButtonWithinReach) {
  eng::InputRouter& router = engine_->router();
  router.pad_down(0, eng::PadButton::Back);  // takes the pad up; no screen binds Back alone
  router.pad_up(0, eng::PadButton::Back);
  if (router.fight_screen()) return;
  std::set<const eng::Button*> want;
  for (eng::Button* b : eng::reachable_buttons(scene()))
    if (eng::focusable(scene(), *b)) want.insert(b);
  eng::Button* seat = router.focus();
  if (want.empty()) {
    EXPECT_EQ(seat, nullptr);
    return;
  }
  ASSERT_NE(seat, nullptr);
  for (eng::Button* b : eng::reachable_buttons(scene()))
    if (b->is_default && want.count(b)) {
      EXPECT_EQ(seat, b) << "the focus settles on " << seat->object().name();
      break;
    }
  std::set<const eng::Button*> seen{seat};
  std::vector<eng::Button*> todo{seat};
  while (!todo.empty()) {
    eng::Button* at = todo.back();
    todo.pop_back();
    for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
      if (eng::Button* next = eng::focus_step(scene(), *at, d); seen.insert(next).second) todo.push_back(next);
  }
  for (const eng::Button* b : want) EXPECT_TRUE(seen.count(b)) << "the focus never reaches " << b->object().name();
}

TEST(OpenPanels, LosingFocusUnderTheUnlockPanelPausesNothing) {
  auto engine = test::game_engine();
  app::Console console(*engine);
  for (const char* line : {"scene 6", "frames 2"}) console.run(line);
  ASSERT_EQ(console.run("shown UNLOCKBOXERPANEL"), "true");
  engine->router().focus_lost();
  test::run_frames(*engine, 1);
  EXPECT_EQ(console.run("shown PausePanel"), "false");
  EXPECT_EQ(console.run("get time.scale.by"), "FightHold");  // held by the panel, not paused
  // With the panel gone, losing focus pauses the fight.
  engine->prefs().set_int("LevelCashPref", 6000);
  EXPECT_EQ(console.run("tap UnlockBuy"), "UnlockBuy");
  test::run_frames(*engine, 1);
  engine->router().focus_lost();
  EXPECT_EQ(console.run("shown PausePanel"), "true");
  EXPECT_EQ(console.run("get time.scale"), "0");
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryButton, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return test::state_name(info.param); });

}  // namespace
