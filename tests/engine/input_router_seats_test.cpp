// The input router on a fight for two of the test's own: which pad plays which
// player's layout, the keyboard for one and a pad for the other, a pad pulled out, and
// the seats across scenes. A fight for one keeps every pad on the first layout.
#include <gtest/gtest.h>

#include "engine/ui/input_router.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace {

using eng::PadButton;

// Taps from numbered pads and the keyboard are played against a small fight screen, and the button
// each one reaches tells whose seat the device holds. The scene builder binds its buttons to a
// component that logs presses and releases; the fixture registers a scene for two as number 0 and
// one for a single player as number 1, and gives the router a pad layout per player. Seats outlast
// a reload of scene 0 but not a visit to scene 1, so the order of taps and loads within a test
// decides its outcome.
class Calls : public eng::Component {
 public:
  std::string_view class_name() const override { return "Calls"; }
  const eng::OperationTable& operations() const override {
    static const eng::OperationTable table{eng::op("Down", &Calls::Down), eng::op("Up", &Calls::Up)};
    return table;
  }
  void Down(const std::string& what) { log.push_back("down " + what); }
  void Up(const std::string& what) { log.push_back("up " + what); }
  std::vector<std::string> log;
};

// Player 1's punch and step and the pause; player 2's punch and step where `two`.
void build(eng::Scene& s, bool two) {
  auto& calls = s.create("Calls").add<Calls>();
  auto& canvas = s.create("Canvas");
  canvas.add<eng::Canvas>();
  // The key given here is what ties a button to a pad: a layout turns A into "J", and the button
  // hinted "J" is pressed. The name goes along as the operation's argument, so the log reads "down
  // Punch".
  auto button = [&](const char* name, glm::vec2 centre, const char* key) -> eng::Button& {
    auto& b = s.create(name, &canvas).add<eng::Button>();
    b.anchor = {0.0f, 0.0f};
    b.offset = centre;
    b.size = {200, 100};
    b.key_hint = key;
    b.pad_badge = key;
    b.bind_press(calls, "Down", std::string(name));
    b.bind_release(calls, "Up", std::string(name));
    return b;
  };
  button("Punch", {600, 900}, "J");
  button("Step", {200, 900}, "D");
  button("Pause", {960, 100}, "Esc").is_pause = true;
  if (!two) return;
  button("Punch2", {1300, 900}, "Keypad 1");
  button("Step2", {1700, 900}, "Left");
}

class Seats : public ::testing::Test {
 protected:
  // Start gives "Esc" in both layouts, so either player can pause. The step is on Right for player
  // 1 and on Left for player 2, so the wrong direction finds no button and shows which layout a
  // pad is on.
  void SetUp() override {
    engine_ = test::engine_with_scene([](eng::Scene& s) { build(s, true); });
    engine_->register_scene(1, "ForOne", [](eng::Scene& s) { build(s, false); });
    router().set_pad_layout({{PadButton::A, "J"}, {PadButton::Right, "D"}, {PadButton::Start, "Esc"}});
    router().set_second_pad_layout({{PadButton::A, "Keypad 1"}, {PadButton::Left, "Left"}, {PadButton::Start, "Esc"}});
    open(0);
  }
  // Loading builds the scene anew, so the buttons and the call log from before are gone; pointers
  // to them must not be kept across this.
  void open(int scene) {
    engine_->load_now(scene);
    test::run_frames(*engine_, 1);
  }
  eng::InputRouter& router() { return engine_->router(); }
  static std::string name(const eng::Button* b) { return b ? b->object().name() : "nothing"; }
  // A press and its release a frame later; pad -1 is the keyboard.
  std::string tap(int pad, const std::string& what) {
    eng::Button* b = nullptr;
    if (pad < 0) {
      b = router().key_down(what);
      // The frame in between keeps press and release apart, since a release in the frame of its
      // press is held back to a later one.
      test::run_frames(*engine_, 1);
      router().key_up(what);
    } else {
      b = router().pad_down(pad, *eng::pad_button_named(what));
      test::run_frames(*engine_, 1);
      router().pad_up(pad, *eng::pad_button_named(what));
    }
    test::run_frames(*engine_, 1);
    return name(b);
  }
  // Taking the log also empties it, so each call gives only what came since the last. The
  // component is looked up afresh because every load makes a new one.
  std::vector<std::string> calls() { return std::exchange(engine_->scene()->find_component<Calls>()->log, {}); }

  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(Seats, TheFirstPadIsPlayerOneAndTheKeyboardLeavesItsSeatToAPad) {
  struct Step {
    int pad;  // -1: the keyboard
    const char* input;
    const char* presses;
  };
  // In the first case pad 7 presses first and takes player 1, so its A is "J" and Punch; pad 3
  // takes player 2, so its A is "Keypad 1" and Punch2. Pad 9 then finds both seats held and
  // presses nothing. In the last case the keyboard sits as player 1 only until pad 6 wants a seat.
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"two pads",
       {{7, "a", "Punch"}, {3, "a", "Punch2"}, {7, "right", "Step"}, {3, "left", "Step2"}, {3, "right", "nothing"},
        {9, "a", "nothing"}, {3, "start", "Pause"}}},
      {"the keyboard plays player 1, a pad player 2", {{-1, "J", "Punch"}, {5, "a", "Punch2"}, {-1, "D", "Step"}}},
      {"a pad plays player 1, the keyboard player 2",
       {{5, "a", "Punch"}, {-1, "Keypad 1", "Punch2"}, {5, "right", "Step"}, {-1, "Left", "Step2"}}},
      {"the keyboard on player 2's block first", {{-1, "Keypad 1", "Punch2"}, {5, "a", "Punch"}}},
      {"the keyboard's seat taken by the second pad once the other is held",
       {{-1, "J", "Punch"}, {5, "a", "Punch2"}, {6, "a", "Punch"}}},
  };
  for (const auto& c : cases) {
    open(1);  // a scene for one ends the last case's seats
    open(0);
    for (const Step& s : c.steps) EXPECT_EQ(tap(s.pad, s.input), s.presses) << c.what << ": " << s.pad << " " << s.input;
  }
}

TEST_F(Seats, APadPulledOutLetsGoOfWhatItHeldAndGivesUpItsSeat) {
  // Pressed without a release, unlike a tap, so that the pad still holds Step when it is removed.
  EXPECT_EQ(name(router().pad_down(7, PadButton::Right)), "Step");
  EXPECT_EQ(tap(3, "a"), "Punch2");
  test::run_frames(*engine_, 1);
  // Throws away the lines of the presses so far, leaving only what the removal itself causes.
  calls();
  router().pad_removed(7);
  EXPECT_EQ(calls(), (std::vector<std::string>{"up Step"}));
  EXPECT_EQ(router().seat_of(7), -1);
  EXPECT_EQ(tap(8, "a"), "Punch") << "the freed seat is player 1's";
  EXPECT_EQ(tap(3, "a"), "Punch2");
}

TEST_F(Seats, SeatsOutliveARematchAndAFightForOneHasEveryPadOnPlayerOne) {
  EXPECT_EQ(tap(3, "a"), "Punch");
  EXPECT_EQ(tap(4, "a"), "Punch2");
  open(0);
  // Pad 4 goes first here on purpose: were the seats dealt again on the reload, it would get
  // player 1's Punch.
  EXPECT_EQ(tap(4, "a"), "Punch2") << "the rematch keeps the seats";
  open(1);
  EXPECT_EQ(tap(4, "a"), "Punch");
  EXPECT_EQ(tap(3, "a"), "Punch");
  EXPECT_EQ(router().seat_of(4), -1);
  open(0);
  // The same pad going first now does become player 1, because the fight for one dropped both
  // seats.
  EXPECT_EQ(tap(4, "a"), "Punch") << "a new fight for two seats afresh";
  EXPECT_EQ(tap(3, "a"), "Punch2");
}

}  // namespace
