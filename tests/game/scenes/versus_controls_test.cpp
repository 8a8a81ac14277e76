// Player 2's controls on a fight's screen: bound by name to the versus operations,
// reached by player 2's keys, a pad of its own and a finger in the right half, while
// player 1 keeps the left half and its own keys; under the fight's panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/input_router.h"
#include "engine/ui/widgets.h"
#include "game/rounds.h"
#include "game/scenes/versus_controls.h"
#include "game/settings/settings.h"
#include "tests/support/fixture.h"

namespace {

using eng::PadButton;

// Stands in for the versus mode's "PlayerTwo": writes down the operations it is asked for.
class Stand : public eng::Component {
 public:
  std::string_view class_name() const override { return "PlayerTwo"; }
  const eng::OperationTable& operations() const override {
    using S = Stand;
    static const eng::OperationTable table{
        eng::op("P2Punch", &S::P2Punch),           eng::op("P2Kick", &S::P2Kick),
        eng::op("P2InvertedKick", &S::P2InvertedKick), eng::op("P2LegSweep", &S::P2LegSweep),
        eng::op("P2ForwardDown", &S::P2ForwardDown), eng::op("P2ForwardUp", &S::P2ForwardUp),
        eng::op("P2BackDown", &S::P2BackDown),     eng::op("P2BackUp", &S::P2BackUp),
    };
    return table;
  }
  void P2Punch() { calls.push_back("P2Punch"); }
  void P2Kick() { calls.push_back("P2Kick"); }
  void P2InvertedKick() { calls.push_back("P2InvertedKick"); }
  void P2LegSweep() { calls.push_back("P2LegSweep"); }
  void P2ForwardDown() { calls.push_back("P2ForwardDown"); }
  void P2ForwardUp() { calls.push_back("P2ForwardUp"); }
  void P2BackDown() { calls.push_back("P2BackDown"); }
  void P2BackUp() { calls.push_back("P2BackUp"); }
  std::vector<std::string> calls;
};

class VersusControls : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::game_engine();
    engine_->load_now(game::scene_no::kFirstFight);
    stand_ = &engine_->scene()->create("PlayerTwo").add<Stand>();
    game::scenes::add_versus_controls(*engine_->scene(), *stand_);
    test::run_frames(*engine_, 1);
  }
  eng::Button* button(const std::string& name) {
    eng::GameObject* o = engine_->scene()->find_any(name);
    return o ? o->get<eng::Button>() : nullptr;
  }
  static std::string name(const eng::Button* b) { return b ? b->object().name() : "nothing"; }
  std::vector<std::string> calls() { return std::exchange(stand_->calls, {}); }
  eng::InputRouter& router() { return engine_->router(); }

  std::unique_ptr<eng::Engine> engine_;
  Stand* stand_ = nullptr;
};

TEST_F(VersusControls, EachPlayersKeysPadAndFingerReachTheirOwnButtons) {
  enum Way { Key, Pad, Finger };
  struct Case {
    Way way;
    const char* input;  // a key, a pad button, or the object a finger lands on
    int pad;
    const char* button;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // The first pad to press is player 1, the next plays player 2's layout (before any
      // key: a keyboard playing player 1 would leave the first pad player 2's seat).
      {Pad, "a", 4, "R_punch", {}},
      {Pad, "a", 9, "P2_Punch", {"P2Punch"}},
      {Pad, "b", 9, "P2_Kick", {"P2Kick"}},
      {Pad, "y", 9, "P2_InvertedKick", {"P2InvertedKick"}},
      {Pad, "rb", 9, "P2_LegSweep", {"P2LegSweep"}},
      {Pad, "left", 9, "P2_Forward", {"P2ForwardDown", "P2ForwardUp"}},
      {Pad, "right", 9, "P2_Back", {"P2BackDown", "P2BackUp"}},
      {Pad, "right", 4, "Proceed", {}},
      {Key, "Keypad 1", 0, "P2_Punch", {"P2Punch"}},
      {Key, "Keypad 2", 0, "P2_Kick", {"P2Kick"}},
      {Key, "Keypad 3", 0, "P2_InvertedKick", {"P2InvertedKick"}},
      {Key, "Keypad 0", 0, "P2_LegSweep", {"P2LegSweep"}},
      {Key, "Left", 0, "P2_Forward", {"P2ForwardDown", "P2ForwardUp"}},
      {Key, "Right", 0, "P2_Back", {"P2BackDown", "P2BackUp"}},
      {Key, "J", 0, "R_punch", {}},
      {Key, "D", 0, "Proceed", {}},
      {Finger, "P2_Kick", 0, "P2_Kick", {"P2Kick"}},
      {Finger, "P2_Back", 0, "P2_Back", {"P2BackDown", "P2BackUp"}},
      {Finger, "Kick", 0, "Kick", {}},
  };
  for (const Case& c : cases) {
    eng::Button* pressed = nullptr;
    const PadButton pad_button = c.way == Pad ? *eng::pad_button_named(c.input) : PadButton::A;
    if (c.way == Key) pressed = router().key_down(c.input);
    if (c.way == Pad) pressed = router().pad_down(c.pad, pad_button);
    if (c.way == Finger) pressed = router().pointer_down(5, button(c.input)->rect().centre());
    EXPECT_EQ(name(pressed), c.button) << c.input << " " << c.pad;
    test::run_frames(*engine_, 1);
    if (c.way == Key) router().key_up(c.input);
    if (c.way == Pad) router().pad_up(c.pad, pad_button);
    if (c.way == Finger) router().pointer_up(5);
    test::run_frames(*engine_, 1);
    EXPECT_EQ(calls(), c.calls) << c.input << " " << c.pad;
  }
  // Player 2's pad pauses the fight too.
  EXPECT_EQ(name(router().pad_down(9, PadButton::Start)), "PauseButton");
}

TEST_F(VersusControls, PlayerTwosBadgesFollowItsSettingsAndThePadKeepsItsButtons) {
  EXPECT_EQ(button("P2_Punch")->key_hint, "Keypad 1");
  ASSERT_EQ(game::settings::bind_key(*engine_, "p2_punch", "N"), "");
  EXPECT_EQ(button("P2_Punch")->key_hint, "N");
  EXPECT_EQ(name(router().key_down("N")), "P2_Punch");
  router().key_up("N");
  EXPECT_EQ(router().key_down("Keypad 1"), nullptr);
  router().key_up("Keypad 1");
  router().pad_down(1, PadButton::X);  // player 1 takes the first seat
  router().pad_up(1, PadButton::X);
  EXPECT_EQ(name(router().pad_down(2, PadButton::A)), "P2_Punch");
}

TEST_F(VersusControls, AnOpenPanelCoversPlayerTwosButtons) {
  button("PauseButton")->press();
  button("PauseButton")->release();
  test::run_frames(*engine_, 1);
  ASSERT_TRUE(engine_->scene()->find("PausePanel"));
  EXPECT_EQ(router().key_down("Keypad 1"), nullptr);
  EXPECT_EQ(router().pointer_down(3, button("P2_Punch")->rect().centre()), nullptr);
  EXPECT_FALSE(eng::reachable(*engine_->scene(), *button("P2_Back")));
}

// The left half is player 1's and the right half player 2's, on a wide monitor, a
// phone held sideways and a tablet, each finger's reach included; no two controls meet.
TEST_F(VersusControls, EachPlayerHasAHalfOfTheScreenAndNoControlsMeet) {
  std::vector<std::string> one, two;
  for (const auto& c : game::settings::kControls) one.push_back(c.object);
  for (const auto& c : game::settings::kPlayerTwoControls) two.push_back(c.object);
  // The last kick is offered in place of punch and kick: both are withdrawn then.
  const std::vector<std::pair<std::string, std::string>> never_together = {{"superKick", "R_punch"},
                                                                          {"superKick", "Kick"}};
  auto* canvas = engine_->scene()->find_component<eng::Canvas>();
  const struct {
    glm::vec2 frame;
    float finger;  // a thumb's 44 CSS pixels, in reference pixels
  } screens[] = {{{1920, 1080}, 0.0f}, {{2338, 1080}, 122.0f}, {{1440, 1080}, 60.0f}};
  for (const auto& screen : screens) {
    canvas->frame = screen.frame;
    const float middle = screen.frame.x / 2.0f;
    std::vector<const eng::Button*> placed;
    auto check = [&](const std::string& object, bool left) {
      const eng::Button* b = button(object);
      ASSERT_NE(b, nullptr) << object;
      const eng::Rect r = eng::touch_area(*b, screen.finger);
      if (left)
        EXPECT_LT(r.max.x, middle) << object << " at " << screen.frame.x;
      else
        EXPECT_GT(r.min.x, middle) << object << " at " << screen.frame.x;
      EXPECT_GE(r.min.y, 0.0f) << object;
      EXPECT_LE(r.max.y, screen.frame.y + screen.finger) << object;
      placed.push_back(b);
    };
    for (const std::string& o : one)
      if (o != "Cam_Rot_Button" && o != "Defend") check(o, true);
    for (const std::string& o : two) check(o, false);
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const std::pair<std::string, std::string> pair{placed[i]->object().name(), placed[j]->object().name()};
        const std::pair<std::string, std::string> turned{pair.second, pair.first};
        if (std::count(never_together.begin(), never_together.end(), pair) + std::count(never_together.begin(), never_together.end(), turned))
          continue;
        const eng::Rect a = placed[i]->rect(), b = placed[j]->rect();
        const bool meet = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(meet) << pair.first << " and " << pair.second << " at " << screen.frame.x;
      }
  }
}

TEST_F(VersusControls, BothPlayersAreNamedByTheirHealthBars) {
  auto text = [&](const char* n) { return engine_->scene()->find_any(n)->get<eng::Text>()->text; };
  EXPECT_EQ(text("PlayerName"), "PLAYER 1 - ROBO A");
  EXPECT_EQ(text("OpponentName"), "PLAYER 2 - OPTIMUS");
}

}  // namespace
