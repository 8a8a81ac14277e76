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

namespace {

struct State {
  const char* name;
  std::vector<const char*> steps;  // console lines that lead there
};

void PrintTo(const State& s, std::ostream* os) { *os << s.name; }

const std::vector<State> kStates = {
    {"0 consent, box unticked", {"scene 0", "frames 1"}},
    {"0 consent, box ticked", {"scene 0", "frames 1", "tap TickBox", "frames 1"}},
    {"0 consent, ticked, unticked, ticked",
     {"scene 0", "frames 1", "tap TickBox", "frames 1", "tap TickBox", "frames 1", "tap TickBox", "frames 1"}},
    {"0 menu", {"set pref.Once 1", "scene 0", "frames 1"}},
    {"0 quit confirmation", {"set pref.Once 1", "scene 0", "frames 1", "tap QuitButton", "frames 1"}},
    {"0 loading", {"set pref.Once 1", "scene 0", "frames 1", "tap PlayButton"}},
    {"1 player view", {"scene 1", "frames 1"}},
    {"1 Optimus", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1"}},
    {"1 SW", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1"}},
    {"1 Mirage",
     {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1", "tap Nextbtn", "frames 1"}},
    {"1 rounds of Optimus", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap SelectOppBtn", "frames 1"}},
    {"1 rounds of Optimus, two won",
     {"set pref.UOR 2", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap SelectOppBtn", "frames 1"}},
    {"1 rounds of SW",
     {"set pref.ActiveSW 1", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1",
      "tap SelectOppBtn", "frames 1"}},
    {"1 rounds of Mirage",
     {"set pref.ActiveMirage 1", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1",
      "tap Nextbtn", "frames 1", "tap SelectOppBtn", "frames 1"}},
    {"1 SW locked",
     {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1", "tap SelectOppBtn",
      "frames 1"}},
    {"1 Mirage locked",
     {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1", "tap Nextbtn", "frames 1",
      "tap SelectOppBtn", "frames 1"}},
    {"1 loading",
     {"set pref.UOR 1", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap SelectOppBtn", "frames 1",
      "tap Round2"}},
    {"2 robots landing", {"scene 2", "frames 1"}},
    {"2 bell and skip", {"scene 2", "frames 1", "seconds 12"}},
    {"3 fight", {"scene 3", "frames 2"}},
    {"3 last kick offered", {"scene 3", "frames 2", "set lookatMe_B.health_B 15", "frames 3"}},
    {"3 win panel", {"scene 3", "frames 2", "set lookatMe_B.health_B 0", "seconds 3"}},
    {"3 defeat panel", {"scene 3", "frames 2", "set scriptManager.health_A 0", "seconds 3"}},
    {"3 pause panel", {"scene 3", "frames 2", "tap PauseButton", "frames 1"}},
    {"3 loading", {"scene 3", "frames 2", "tap PauseButton", "frames 1", "tap PauseHome"}},
    {"6 unlock panel", {"scene 6", "frames 2"}},
    {"10 unlock panel", {"scene 10", "frames 2"}},
    {"12 win panel", {"set pref.ActiveMirage 1", "scene 12", "frames 2", "set lookatMe_B.health_B 0", "seconds 3"}},
    {"0 settings", {"set pref.Once 1", "scene 0", "frames 1", "tap SettingsButton", "frames 1"}},
    {"0 settings, choosing a key",
     {"set pref.Once 1", "scene 0", "frames 1", "tap SettingsButton", "frames 1", "tap Key_kick", "frames 1"}},
    {"3 settings over the pause panel",
     {"scene 3", "frames 2", "tap PauseButton", "frames 1", "tap PauseSettings", "frames 1"}},
    {"13 champion", {"scene 13", "frames 2"}},
    {"3 replay on show",
     {"scene 3", "frames 2", "set lookatMe_B.health_B 0", "seconds 3", "tap WinWatchReplay", "frames 2"}},
    {"3 replay paused",
     {"scene 3", "frames 2", "set lookatMe_B.health_B 0", "seconds 3", "tap WinWatchReplay", "frames 2",
      "tap ReplayPause", "frames 1"}},
    {"3 training", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap TrainingBtn", "frames 3"}},
};

// Buttons that lie under another on purpose: the greyed OK stays shown under the
// usable one once the box is ticked, and a lock overlay covers a round not yet won.
bool covered_on_purpose(const std::string& under, const std::string& over) {
  if (under == "okgraybtn" && over == "okgreenbtn") return true;
  for (const char* lock : {"UOR[", "USWR[", "UMR["})
    if (over.rfind(lock, 0) == 0 && under.rfind("Round", 0) == 0) return true;
  return false;
}

bool within(const eng::GameObject* o, const eng::GameObject& holder) {
  for (; o; o = o->parent())
    if (o == &holder) return true;
  return false;
}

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

std::string state_name(const ::testing::TestParamInfo<State>& info) {
  std::string out;
  for (char c : std::string(info.param.name)) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryButton, ::testing::ValuesIn(kStates), state_name);

}  // namespace
