// SDL events made by hand go through the mapper and the engine's input router into a
// scene of the test's own; no window or SDL start-up is needed. What the router does
// with them is tested on its own in tests/engine/input_router_test.cpp.

#include <gtest/gtest.h>

#include "engine/ui/ad_layout.h"
#include "desktop/input_mapper.h"
#include "engine/ui/widgets.h"
#include "game/scenes/fight_pad.h"
#include "tests/support/fixture.h"
#include "tests/support/case_name.h"

namespace {

// Writes down what the buttons run: "down Punch", "up Punch".
class Recorder : public eng::Component {
 public:
  std::string_view class_name() const override { return "Recorder"; }
  const eng::OperationTable& operations() const override {
    // Ties the names "Down" and "Up", which build() binds to the buttons' press and release, to
    // the two methods. Being static, the table is built once and outlives every call that returns
    // a reference to it.
    static const eng::OperationTable table{eng::op("Down", &Recorder::Down), eng::op("Up", &Recorder::Up)};
    return table;
  }
  void Down(const std::string& what) { calls.push_back("down " + what); }
  void Up(const std::string& what) { calls.push_back("up " + what); }
  // Grows in the order the calls run, so a test can check order as well as content, until send()
  // takes it.
  std::vector<std::string> calls;
};

// The same size as the canvas reference frame, so a point in this window and the canvas point
// under it have the same numbers.
constexpr glm::vec2 kWindow{1920.0f, 1080.0f};

// Power and Punch side by side; Pause top right; a panel with two buttons; Cover is
// a button over Punch's right half that starts hidden.
void build(eng::Scene& s) {
  auto& rec = s.create("Manager").add<Recorder>();
  auto& canvas = s.create("Canvas");
  canvas.add<eng::Canvas>();
  // Makes one button and binds its own name as the argument of both calls, so the log tells which
  // button ran. Under the canvas, Punch with centre (500, 900) and size 200 x 200 takes x 400 to
  // 600 and y 800 to 1000.
  auto button = [&](const char* name, glm::vec2 centre, glm::vec2 size, const char* hint, eng::GameObject* parent) {
    auto& b = s.create(name, parent ? parent : &canvas).add<eng::Button>();
    b.anchor = {0.0f, 0.0f};
    b.offset = centre;
    b.size = size;
    b.key_hint = hint;
    b.bind_press(rec, "Down", std::string(name));
    b.bind_release(rec, "Up", std::string(name));
    return &b;
  };
  button("Power", {200, 900}, {200, 200}, "Shift", nullptr);
  button("Punch", {500, 900}, {200, 200}, "J", nullptr);
  // The is_pause mark matters to the focus test: it is this button that gets pressed when the
  // window loses focus.
  button("PauseButton", {1800, 100}, {120, 120}, "Esc", nullptr)->is_pause = true;
  auto& panel = s.create("WinPanel", &canvas);
  auto& image = panel.add<eng::Image>();
  image.size = {800, 400};
  button("Next", {960, 540}, {300, 100}, "", &panel);
  button("Home", {960, 640}, {300, 100}, "", &panel);
  // Next and Home go out of play with their panel, so tests that don't show it deal with the fight
  // buttons alone.
  panel.hide();
  button("Cover", {560, 900}, {100, 200}, "", nullptr)->object().hide();
}

SDL_Event mouse(bool down, float x, float y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  // SDL gives mouse events that it makes out of touches a special id, SDL_TOUCH_MOUSEID; 0 keeps
  // this one a plain mouse.
  e.button.which = 0;
  // SDL 2 gives mouse buttons whole pixels, so a fraction is cut off here: 468.75 becomes 468.
  e.button.x = static_cast<int>(x);
  e.button.y = static_cast<int>(y);
  return e;
}

// SDL reports touches as fractions of the window, so pixels are divided by kWindow: (500, 900)
// becomes about (0.26, 0.83). The point is therefore only right when the event is handled with
// kWindow, the default of send().
SDL_Event finger(bool down, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x / kWindow.x;
  e.tfinger.y = y / kWindow.y;
  return e;
}

// Only the keycode and the repeat flag are filled in; scancode and modifiers stay zero. SDL sets
// repeat on the further key-downs it sends while a key stays down.
SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

SDL_Event pad_button(bool down, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // The same id as in pad_axis, so buttons and stick belong to one controller.
  e.cbutton.which = 3;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

SDL_Event pad_axis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 3;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// Focus loss is no event type of its own in SDL 2: it is a window event with this sub-code, so
// both fields are needed.
SDL_Event focus_lost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// Sets up an engine with the scene from build(), the fight pad on its router and a mapper that
// feeds it. Tests pass SDL events to send() and compare the recorded calls it returns.
class InputMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::engine_with_scene(build);
    game::scenes::install_fight_pad(engine_->router());
    input_ = std::make_unique<desk::InputMapper>(*engine_);
    rec_ = engine_->scene()->find("Manager")->get<Recorder>();
  }
  // Handles the events, then runs the frame that delivers them and the next, where a
  // release that came with its press lands.
  std::vector<std::string> send(std::initializer_list<SDL_Event> events, glm::vec2 window = kWindow) {
    for (const SDL_Event& e : events) input_->handle(e, window);
    test::run_frames(*engine_, 2);
    // Hands over the log and leaves it empty, so each send() returns only what ran since the one
    // before. A test that ignores the result thereby drops those calls.
    return std::exchange(rec_->calls, {});
  }
  using Calls = std::vector<std::string>;

  // Declared before the mapper, which is built on this engine: members are destroyed in reverse
  // order, so the mapper goes first.
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::InputMapper> input_;
  // Not owned: it points into the current scene, so a test that loads another scene has to look it
  // up again.
  Recorder* rec_ = nullptr;
};

TEST_F(InputMapping, PressWaitsForTheFrameAndReleaseEndsTheSameButton) {
  // Goes to the mapper directly, since send() would also run the frames and hide the wait. The
  // empty send() below then only runs frames.
  input_->handle(mouse(true, 500, 900), kWindow);
  EXPECT_TRUE(rec_->calls.empty());
  EXPECT_EQ(send({}), Calls{"down Punch"});
  // Lifting elsewhere still releases the button that was pressed.
  EXPECT_EQ(send({mouse(false, 1000, 100)}), Calls{"up Punch"});
  // Nothing is held any more, so a second release over Punch runs nothing.
  EXPECT_EQ(send({mouse(false, 500, 900)}), Calls{});
}

TEST_F(InputMapping, TwoFingersHoldTwoButtonsAtOnce) {
  // Each finger id keeps its own button: 1 lands on Power and 2 on Punch. Lifting 2 must therefore
  // leave Power held until 1 is lifted as well.
  EXPECT_EQ(send({finger(true, 1, 200, 900), finger(true, 2, 500, 900)}), (Calls{"down Power", "down Punch"}));
  EXPECT_TRUE(engine_->scene()->find("Power")->get<eng::Button>()->held);
  EXPECT_EQ(send({finger(false, 2, 500, 900)}), Calls{"up Punch"});
  EXPECT_TRUE(engine_->scene()->find("Power")->get<eng::Button>()->held);
  EXPECT_EQ(send({finger(false, 1, 200, 900)}), Calls{"up Power"});
}

TEST_F(InputMapping, TopmostLiveButtonTakesThePress) {
  engine_->scene()->find_any("Cover")->show();
  // Punch spans x 400 to 600 and Cover 510 to 610, so 580 lies in both and goes to Cover, which
  // was created later. At 420 there is only Punch.
  EXPECT_EQ(send({mouse(true, 580, 900), mouse(false, 580, 900)}), (Calls{"down Cover", "up Cover"}));
  EXPECT_EQ(send({mouse(true, 420, 900), mouse(false, 420, 900)}), (Calls{"down Punch", "up Punch"}));
}

TEST_F(InputMapping, ReleaseActsEvenWhenTheButtonWasHiddenMeanwhile) {
  // The result, "down Punch", is dropped on purpose; only the release after hiding is of interest.
  send({mouse(true, 500, 900)});
  engine_->scene()->find("Punch")->hide();
  EXPECT_EQ(send({mouse(false, 500, 900)}), Calls{"up Punch"});
}

TEST_F(InputMapping, PointsAreMappedThroughTheFrameGrownToTheWindow) {
  // A square window: the canvas frame grows to 1920 x 1920, shown 1000 wide; the
  // session gives the scene's canvas that frame, as here.
  const glm::vec2 square{1000.0f, 1000.0f};
  engine_->scene()->find("Canvas")->get<eng::Canvas>()->frame = eng::Canvas::frame_for(square);
  // About 0.52 window pixels to one canvas unit. Punch's centre (500, 900) lands at (260.4,
  // 468.75), which mouse() cuts to (260, 468); that maps back to about (499, 899), still well
  // inside the button.
  const float scale = 1000.0f / 1920.0f;
  const glm::vec2 at = glm::vec2(500.0f, 900.0f) * scale;
  EXPECT_EQ(send({mouse(true, at.x, at.y), mouse(false, at.x, at.y)}, square), (Calls{"down Punch", "up Punch"}));
  // Below the 1080 of the reference frame there is room, and nothing there.
  EXPECT_EQ(send({mouse(true, at.x, 1500.0f * scale)}, square), Calls{});
}

struct HintCase {
  SDL_Keycode key;
  const char* button;
};

// Joins the fixture with WithParamInterface instead of TestWithParam, which would bring in a
// second ::testing::Test base.
class KeyHints : public InputMapping, public ::testing::WithParamInterface<HintCase> {};

TEST_P(KeyHints, KeyNamedByTheHintPressesAndReleases) {
  const HintCase& c = GetParam();
  EXPECT_EQ(send({key(true, c.key)}), Calls{std::string("down ") + c.button});
  EXPECT_EQ(send({key(true, c.key, true)}), Calls{});  // auto-repeat is not a new press
  EXPECT_EQ(send({key(false, c.key)}), Calls{std::string("up ") + c.button});
}

// Both Shift keys must answer to the one hint "Shift". SDL_GetKeyName tells left from right, which
// keeps the test names unique, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Keys, KeyHints,
                         ::testing::Values(HintCase{SDLK_j, "Punch"}, HintCase{SDLK_LSHIFT, "Power"},
                                           HintCase{SDLK_RSHIFT, "Power"}, HintCase{SDLK_ESCAPE, "PauseButton"}),
                         [](const auto& info) { return test::case_name(SDL_GetKeyName(info.param.key)); });

TEST_F(InputMapping, EnterPressesTheDefaultButton) {
  // No button is marked as default yet, so Enter has nothing to press.
  EXPECT_EQ(send({key(true, SDLK_RETURN), key(false, SDLK_RETURN)}), Calls{});
  engine_->scene()->find_any("WinPanel")->show();
  engine_->scene()->find_any("Home")->get<eng::Button>()->is_default = true;
  EXPECT_EQ(send({key(true, SDLK_RETURN), key(false, SDLK_RETURN)}), (Calls{"down Home", "up Home"}));
  EXPECT_EQ(send({key(true, SDLK_KP_ENTER), key(false, SDLK_KP_ENTER)}), (Calls{"down Home", "up Home"}));
}

// An open panel whose backdrop covers the screen keeps keys and presses from the
// controls under it; its own buttons still take them.
TEST_F(InputMapping, ABlockingPanelKeepsKeysAndPressesFromWhatItCovers) {
  eng::GameObject& panel = *engine_->scene()->find_any("WinPanel");
  auto& backdrop = *panel.get<eng::Image>();
  // Grows the image from 800 x 400 to the whole reference frame, so that it lies over Punch too.
  backdrop.size = {1920, 1080};
  backdrop.blocks_pointer = true;
  // build() leaves Home without a hint; it needs one here to show that a key still reaches the
  // panel's own buttons.
  engine_->scene()->find_any("Home")->get<eng::Button>()->key_hint = "H";
  panel.show();
  EXPECT_EQ(send({key(true, SDLK_j), key(false, SDLK_j), mouse(true, 500, 900), mouse(false, 500, 900)}), Calls{});
  EXPECT_EQ(send({key(true, SDLK_h), key(false, SDLK_h)}), (Calls{"down Home", "up Home"}));
  EXPECT_EQ(send({mouse(true, 960, 540), mouse(false, 960, 540)}), (Calls{"down Next", "up Next"}));
  // The block lasts only while the panel is shown: J works again without any other reset.
  panel.hide();
  EXPECT_EQ(send({key(true, SDLK_j), key(false, SDLK_j)}), (Calls{"down Punch", "up Punch"}));
}

TEST_F(InputMapping, ArrowsDriveTheAxesAndKeysAreHeldByName) {
  send({key(true, SDLK_RIGHT), key(true, SDLK_UP), key(true, SDLK_SPACE), key(true, SDLK_a)});
  EXPECT_FLOAT_EQ(engine_->input().axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(engine_->input().axis("Vertical"), 1.0f);
  EXPECT_TRUE(engine_->input().key_held("space"));
  EXPECT_TRUE(engine_->input().key_held("a"));
  // Right is still down when Left joins it, so +1 and -1 cancel to 0. Vertical is 0 for another
  // reason: Up was let go. The "a" key gets no release and must stay held.
  send({key(true, SDLK_LEFT), key(false, SDLK_UP), key(false, SDLK_SPACE)});
  EXPECT_FLOAT_EQ(engine_->input().axis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(engine_->input().axis("Vertical"), 0.0f);
  EXPECT_FALSE(engine_->input().key_held("space"));
  EXPECT_TRUE(engine_->input().key_held("a"));
}

TEST_F(InputMapping, GamepadButtonsStandForKeyHintsAndTheStickForTheAxes) {
  EXPECT_EQ(send({pad_button(true, SDL_CONTROLLER_BUTTON_A)}), Calls{"down Punch"});
  // A is still down here, so two pad buttons hold two screen buttons at once; letting go of A then
  // ends Punch alone.
  EXPECT_EQ(send({pad_button(true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}), Calls{"down Power"});
  EXPECT_EQ(send({pad_button(false, SDL_CONTROLLER_BUTTON_A)}), Calls{"up Punch"});
  // -32767 is the stick fully to the left, hence -1. 5000 out of 32767 is only about 0.15 of the
  // way.
  send({pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -32767), pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 5000)});
  EXPECT_FLOAT_EQ(engine_->input().axis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(engine_->input().axis("Vertical"), 0.0f);  // inside the dead zone
  send({pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)});
  EXPECT_FLOAT_EQ(engine_->input().axis("Vertical"), 1.0f);  // pushed away: up
}

TEST_F(InputMapping, TheDpadMovesTheFocusOffTheFightScreen) {
  // With the fight's buttons gone and the panel shown, the D-pad has a menu to move through.
  for (const char* fight : {"Power", "Punch", "PauseButton"}) engine_->scene()->find(fight)->hide();
  engine_->scene()->find_any("WinPanel")->show();
  send({pad_button(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN), pad_button(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  ASSERT_NE(engine_->router().focus(), nullptr);
  EXPECT_EQ(engine_->router().focus()->object().name(), "Next");
  // The first push, with nothing focused, landed on Next; this one moves on to Home. A then
  // presses the focused button instead of standing for Punch's key.
  send({pad_button(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN), pad_button(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_EQ(send({pad_button(true, SDL_CONTROLLER_BUTTON_A), pad_button(false, SDL_CONTROLLER_BUTTON_A)}),
            (Calls{"down Home", "up Home"}));
  // One push up and back to the centre counts as a single step, from Home to Next.
  send({pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32767), pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
  EXPECT_EQ(engine_->router().focus()->object().name(), "Next");
}

TEST_F(InputMapping, LosingFocusLetsGoAndPauses) {
  send({finger(true, 1, 200, 900), key(true, SDLK_RIGHT), key(true, SDLK_SPACE)});
  // The order matters: what was held is let go first, then the pause button gets a full press and
  // release. The finger and both keys never sent a release of their own.
  EXPECT_EQ(send({focus_lost()}), (Calls{"up Power", "down PauseButton", "up PauseButton"}));
  EXPECT_FLOAT_EQ(engine_->input().axis("Horizontal"), 0.0f);
  EXPECT_FALSE(engine_->input().key_held("space"));
  // Without a live pause button there is nothing to press.
  engine_->scene()->find("PauseButton")->hide();
  EXPECT_EQ(send({focus_lost()}), Calls{});
}

TEST_F(InputMapping, AnAdTakesOnlyItsCloseButton) {
  engine_->ads().set_mode(eng::Ads::Mode::Overlay);
  // Both start at the opposite of what is expected, so the checks below can only pass if the
  // callback really set them.
  bool answered = false, completed = true;
  engine_->ads().show_rewarded([&](bool c, const std::string&) { answered = true, completed = c; });
  EXPECT_EQ(send({mouse(true, 500, 900), mouse(false, 500, 900), key(true, SDLK_j), key(false, SDLK_j)}), Calls{});
  // The centre is in canvas units; it serves as a mouse position because kWindow has the reference
  // size.
  const glm::vec2 close = eng::ad_close(eng::Canvas::reference).centre();
  send({mouse(true, close.x, close.y), mouse(false, close.x, close.y)});
  EXPECT_TRUE(answered);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine_->ads().showing(), eng::Ads::Showing::Nothing);
}

TEST_F(InputMapping, HeldButtonsOfAnEndedSceneAreNeverTouched) {
  send({mouse(true, 500, 900)});
  engine_->register_scene(1, "Other", build);
  // Ends the first scene while the mouse still holds its Punch. The new scene has a Punch at the
  // same place, which must not get the release either.
  engine_->load_now(1);
  // The old pointer belongs to the ended scene, and send() reads the log through it, so it is
  // replaced before the next send.
  rec_ = engine_->scene()->find("Manager")->get<Recorder>();
  EXPECT_EQ(send({mouse(false, 500, 900)}), Calls{});
}

}  // namespace

namespace {

// The first-run consent in a 1280 x 720 window, as a new player meets it: by mouse
// (tick, untick, tick, OK) and by keyboard alone (Space ticks, Enter takes OK).
class ConsentByWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::game_engine();
    input_ = std::make_unique<desk::InputMapper>(*engine_);
    engine_->load_now(0);
    test::run_frames(*engine_, 1);
  }
  void send(std::initializer_list<SDL_Event> events) {
    // This window is two thirds of the reference frame, and the tests give positions in its
    // pixels: (640, 526) is the canvas point (960, 789).
    for (const SDL_Event& e : events) input_->handle(e, {1280.0f, 720.0f});
    test::run_frames(*engine_, 2);
  }
  void click(float x, float y) { send({mouse(true, x, y), mouse(false, x, y)}); }
  void press(SDL_Keycode k) { send({key(true, k), key(false, k)}); }
  // Looks the object up anew on each call and asks whether it is active; the name must exist in
  // the scene, as the result isn't checked for null.
  bool shown(const char* name) { return engine_->scene()->find_any(name)->active(); }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::InputMapper> input_;
};

TEST_F(ConsentByWindow, TheMouseTicksAndPressesOk) {
  click(640, 526);  // OK before the tick: the greyed one, nothing happens
  EXPECT_TRUE(shown("Panel"));
  click(373, 413);
  EXPECT_TRUE(shown("Icepttick"));
  click(373, 413);
  EXPECT_FALSE(shown("Icepttick"));
  // The second click took the tick away, so it is set once more before OK can be taken.
  click(373, 413);
  click(640, 526);
  EXPECT_FALSE(shown("Panel"));
  EXPECT_EQ(engine_->prefs().get_int("Once"), 1);
}

TEST_F(ConsentByWindow, TheKeyboardAloneTicksAndPressesOk) {
  press(SDLK_RETURN);  // no usable OK yet: Enter does nothing, least of all tick
  EXPECT_FALSE(shown("Icepttick"));
  press(SDLK_SPACE);
  EXPECT_TRUE(shown("Icepttick"));
  press(SDLK_KP_ENTER);
  EXPECT_FALSE(shown("Panel"));
  EXPECT_EQ(engine_->prefs().get_int("Once"), 1);
  // The menu under it answers Enter with PLAY.
  press(SDLK_RETURN);
  // The two frames that press() runs are enough for the scene change to be complete.
  EXPECT_EQ(engine_->active_scene_number(), 1);
}

}  // namespace
