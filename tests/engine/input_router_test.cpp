// The input router on a scene of the test's own: quick taps, key badges and names,
// the gamepad's focus and its direct mapping by a layout of the test's own, the pause control.
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine/ui/ad_layout.h"
#include "engine/ui/input_router.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace {

using eng::PadButton;

// Writes down what the buttons run, with the frame it ran in.
class Recorder : public eng::Component {
 public:
  std::string_view class_name() const override { return "Recorder"; }
  const eng::OperationTable& operations() const override {
    static const eng::OperationTable table{eng::op("Down", &Recorder::Down), eng::op("Up", &Recorder::Up)};
    return table;
  }
  void Down(const std::string& what) { calls.push_back("down " + what + " @" + frame()); }
  void Up(const std::string& what) { calls.push_back("up " + what + " @" + frame()); }
  std::string frame() const { return std::to_string(static_cast<long long>(clock().frame_count()) - base); }
  std::vector<std::string> calls;
  long long base = 0;  // frames counted from here
};

// A fight row (Punch "J", Step "D"), and a menu veil holding three buttons and a
// decoration: Left and Right side by side, Below under them, Plain with no binding.
void build(eng::Scene& s) {
  auto& rec = s.create("Manager").add<Recorder>();
  auto& canvas = s.create("Canvas");
  canvas.add<eng::Canvas>();
  auto button = [&](const char* name, glm::vec2 centre, const char* badge, eng::GameObject& parent) -> eng::Button& {
    auto& b = s.create(name, &parent).add<eng::Button>();
    b.anchor = {0.0f, 0.0f};
    b.offset = centre;
    b.size = {200, 100};
    b.key_hint = badge;
    b.bind_press(rec, "Down", std::string(name));
    b.bind_release(rec, "Up", std::string(name));
    return b;
  };
  button("Punch", {1700, 900}, "J", canvas);
  button("Step", {200, 900}, "D", canvas);
  // Named as the game names its own; only the flag makes a pause control.
  button("PauseButton", {960, 100}, "P", canvas);
  button("Pause", {1200, 100}, "Esc", canvas).is_pause = true;
  auto& veil = s.create("Menu", &canvas);
  auto& image = veil.add<eng::Image>();
  image.anchor = {0.0f, 0.0f};
  image.offset = {960, 540};
  image.size = {1920, 1080};
  image.blocks_pointer = true;
  button("Left", {700, 400}, "Q", veil);
  button("Right", {1200, 400}, "", veil).is_default = true;
  button("Below", {700, 700}, "Esc", veil).is_back = true;
  auto& plain = s.create("Plain", &veil).add<eng::Button>();
  plain.anchor = {0.0f, 0.0f};
  plain.offset = {1200, 700};
  veil.hide();
}

class Router : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::engine_with_scene(build);
    router().set_pad_layout({{PadButton::A, "J"}, {PadButton::Right, "D"}, {PadButton::Start, "Esc"}});
    rec_ = engine_->scene()->find("Manager")->get<Recorder>();
    test::run_frames(*engine_, 1);
    rec_->base = static_cast<long long>(engine_->clock().frame_count());
  }
  eng::InputRouter& router() { return engine_->router(); }
  std::string name(const eng::Button* b) { return b ? b->object().name() : "nothing"; }
  void open_menu() { engine_->scene()->find_any("Menu")->show(); }
  std::vector<std::string> calls() { return std::exchange(rec_->calls, {}); }
  using Calls = std::vector<std::string>;

  std::unique_ptr<eng::Engine> engine_;
  Recorder* rec_ = nullptr;
};

TEST_F(Router, AReleaseInTheFrameOfItsPressWaitsForTheNextFrame) {
  // Between frames (the console): the next frame sees the press, the one after the release.
  EXPECT_EQ(name(router().pointer_down(1, {1700, 900})), "Punch");
  router().pointer_up(1);
  test::run_frames(*engine_, 2);
  EXPECT_EQ(calls(), (Calls{"down Punch @0", "up Punch @2"}));
  // Inside one frame's input (a quick click), the same.
  engine_->post([&] { router().key_down("J"); });
  engine_->post([&] { router().key_up("J"); });
  test::run_frames(*engine_, 2);
  EXPECT_EQ(calls(), (Calls{"down Punch @3", "up Punch @4"}));
  // A release frames later comes at once.
  router().pointer_down(1, {200, 900});
  test::run_frames(*engine_, 3);
  router().pointer_up(1);
  EXPECT_EQ(calls(), (Calls{"down Step @4", "up Step @7"}));
}

TEST_F(Router, TouchFirstGrowsFingersReachAndHidesBadgesUntilAKey) {
  EXPECT_TRUE(router().key_badges_shown());
  EXPECT_EQ(name(router().pointer_down(1, {1700, 1000})), "nothing") << "just below Punch";
  router().pointer_up(1);
  router().set_touch_first(240);
  EXPECT_FALSE(router().key_badges_shown());
  EXPECT_EQ(name(router().pointer_down(2, {1700, 1000})), "Punch");
  router().pointer_up(2);
  router().key_down("J");
  router().key_up("J");
  EXPECT_TRUE(router().key_badges_shown()) << "a keyboard is there after all";
  router().set_touch_first(0);
  EXPECT_EQ(name(router().pointer_down(3, {1700, 1000})), "nothing");
}

TEST_F(Router, EnterTakesTheDefaultButtonOnlyWhereNoBadgeNamesIt) {
  EXPECT_EQ(router().key_target("Return"), nullptr);
  open_menu();
  EXPECT_EQ(name(router().key_target("Return")), "Right");
  EXPECT_EQ(name(router().key_target("Keypad Enter")), "Right");
  EXPECT_EQ(name(router().key_target("J")), "nothing");  // under the veil
  EXPECT_EQ(name(router().key_target("Escape")), "Below");
  engine_->scene()->find_any("Left")->get<eng::Button>()->key_hint = "Enter";
  EXPECT_EQ(name(router().key_target("Return")), "Left");
}

TEST(KeyNames, BadgesNameKeysAsSdlSpellsThem) {
  struct Case {
    const char* badge;
    const char* key;
    bool names;
  };
  for (const Case& c : {Case{"j", "J", true}, Case{"Enter", "Return", true}, Case{"Enter", "Keypad Enter", true},
                        Case{"ESC", "Escape", true}, Case{"Shift", "Right Shift", true},
                        Case{"Left Shift", "Left Shift", true}, Case{"Left Shift", "Right Shift", false},
                        Case{"K", "J", false}, Case{"", "J", false}, Case{"Space", "Space", true}})
    EXPECT_EQ(eng::badge_names_key(c.badge, c.key), c.names) << c.badge << " / " << c.key;
  EXPECT_EQ(eng::key_for_badge("Enter"), "Return");
  EXPECT_EQ(eng::key_for_badge("Shift"), "Left Shift");
  EXPECT_EQ(eng::key_for_badge("j"), "J");
  EXPECT_EQ(eng::known_key_name("keypad enter"), "Keypad Enter");
  EXPECT_EQ(eng::known_key_name("q"), "Q");
  EXPECT_EQ(eng::known_key_name("Hyper"), std::nullopt);
  EXPECT_EQ(eng::known_key_name(""), std::nullopt);
}

TEST_F(Router, OnTheFightScreenThePadStandsForTheFightKeys) {
  EXPECT_TRUE(router().fight_screen());
  EXPECT_EQ(name(router().pad_down(0, PadButton::A)), "Punch");
  EXPECT_EQ(name(router().pad_down(0, PadButton::Right)), "Step");
  EXPECT_EQ(router().focus(), nullptr);
  router().pad_up(0, PadButton::A);
  router().pad_removed(0);  // a pad that is gone lets go at once
  test::run_frames(*engine_, 1);
  EXPECT_EQ(calls(), (Calls{"down Punch @0", "down Step @0", "up Punch @0", "up Step @0"}));
}

TEST_F(Router, WithNoPadLayoutThePadOnlyMovesTheFocus) {
  router().set_pad_layout({});
  EXPECT_FALSE(router().fight_screen());
  EXPECT_EQ(router().pad_key(PadButton::A), "");
  router().pad_down(0, PadButton::Down);  // the first touch only shows the focus
  EXPECT_NE(router().focus(), nullptr);
  EXPECT_EQ(router().pad_down(0, PadButton::Right), nullptr);
  EXPECT_TRUE(calls().empty());
}

TEST_F(Router, LosingFocusPressesTheFlaggedPauseControlOnlyWhenInReach) {
  router().focus_lost();
  test::run_frames(*engine_, 2);
  EXPECT_EQ(calls(), (Calls{"down Pause @0", "up Pause @0"}));
  open_menu();  // the veil covers it
  router().focus_lost();
  test::run_frames(*engine_, 2);
  EXPECT_TRUE(calls().empty());
}

TEST_F(Router, OffItTheDpadWalksAFocusThatAPresses) {
  open_menu();
  EXPECT_FALSE(router().fight_screen());
  EXPECT_EQ(router().focus(), nullptr);  // not shown until the pad is used
  router().pad_down(0, PadButton::Down);  // the first touch only shows it
  EXPECT_EQ(name(router().focus()), "Right");
  router().pad_down(0, PadButton::Left);
  EXPECT_EQ(name(router().focus()), "Left");
  router().pad_down(0, PadButton::Down);
  EXPECT_EQ(name(router().focus()), "Below");
  EXPECT_EQ(name(router().pad_down(0, PadButton::A)), "Below");
  EXPECT_EQ(name(router().pad_down(1, PadButton::B)), "Below");
  router().pad_down(0, PadButton::Up);
  router().pad_down(0, PadButton::Right);
  EXPECT_EQ(name(router().focus()), "Right");
  router().pad_down(0, PadButton::Down);  // Plain, under Right, is bound to nothing
  EXPECT_EQ(name(router().focus()), "Below");
  // A finger or a key hides the focus again.
  router().pointer_down(2, {10, 10});
  EXPECT_EQ(router().focus(), nullptr);
  // A hidden focus moves on to the default.
  router().pad_down(0, PadButton::Up);
  engine_->scene()->find_any("Below")->hide();
  EXPECT_EQ(name(router().focus()), "Right");
}

TEST_F(Router, AnAdTakesOnlyItsCloseButtonEscapeAndThePad) {
  engine_->ads().set_mode(eng::Ads::Mode::Overlay);
  engine_->ads().show_interstitial();
  EXPECT_EQ(router().pointer_down(1, {1700, 900}), nullptr);
  EXPECT_EQ(router().key_down("J"), nullptr);
  EXPECT_EQ(router().pad_down(0, PadButton::X), nullptr);
  EXPECT_NE(engine_->ads().showing(), eng::Ads::Showing::Nothing);
  router().pad_down(0, PadButton::A);
  EXPECT_EQ(engine_->ads().showing(), eng::Ads::Showing::Nothing);
  EXPECT_TRUE(calls().empty());
}

// The ad's card and its close button sit in the middle of the frame, however wide:
// on a phone's wide frame a press where the close button would be at 16:9 misses it.
TEST_F(Router, AnAdsCloseButtonIsWhereTheCardIsCentredInTheFrame) {
  auto* canvas = engine_->scene()->find("Canvas")->get<eng::Canvas>();
  for (glm::vec2 frame : {eng::Canvas::reference, eng::Canvas::frame_for({844.0f, 390.0f})}) {
    SCOPED_TRACE(frame.x);
    canvas->frame = frame;
    EXPECT_FLOAT_EQ(eng::ad_card(frame).centre().x, frame.x * 0.5f);
    engine_->ads().set_mode(eng::Ads::Mode::Overlay);
    engine_->ads().show_interstitial();
    const glm::vec2 close = eng::ad_close(frame).centre();
    if (frame.x > eng::Canvas::reference.x) {
      router().pointer_down(1, eng::ad_close(eng::Canvas::reference).centre());
      router().pointer_up(1);
      EXPECT_NE(engine_->ads().showing(), eng::Ads::Showing::Nothing);
    }
    router().pointer_down(2, close);
    router().pointer_up(2);
    EXPECT_EQ(engine_->ads().showing(), eng::Ads::Showing::Nothing);
  }
}

}  // namespace
