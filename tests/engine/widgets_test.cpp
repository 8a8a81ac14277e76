/*
 * Checks where widgets lie on a 1920 by 1080 screen, which button a press at a point reaches, and
 * what pressing and releasing a button sets off. Scenes are built in code, and the tests then ask
 * for rectangles or hits, or call press and release directly. Later widgets are drawn over earlier
 * ones, so the order of the calls in SetUp decides the expected hits. Bindings name operations of
 * a target component that adds up its calls, so a missing or repeated call shows.
 */
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"
#include "tests/support/case_name.h"

namespace {

using eng::Button;

struct RectCase {
  glm::vec2 anchor, offset, size, min, max;
};

class WidgetRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(WidgetRect, CentredOnAnchorPlusOffset) {
  const RectCase& c = GetParam();
  auto e = test::engine_with_scene([](eng::Scene& s) { s.create("W").add<eng::Image>(); });
  auto* w = e->scene()->find("W")->get<eng::Image>();
  w->anchor = c.anchor;
  w->offset = c.offset;
  w->size = c.size;
  const eng::Rect r = w->rect();
  EXPECT_FLOAT_EQ(r.min.x, c.min.x);
  EXPECT_FLOAT_EQ(r.min.y, c.min.y);
  EXPECT_FLOAT_EQ(r.max.x, c.max.x);
  EXPECT_FLOAT_EQ(r.max.y, c.max.y);
}

// Anchor times the screen gives a point, the offset moves it, and the size spreads evenly round
// it: for bottom right (1920, 1080) becomes (1910, 1060), and half of 20 by 40 each way gives
// (1900, 1040) to (1920, 1080). An empty size leaves a single point.
INSTANTIATE_TEST_SUITE_P(
    Anchors, WidgetRect,
    ::testing::Values(RectCase{{0.5f, 0.5f}, {0, 0}, {200, 80}, {860, 500}, {1060, 580}},     // centre
                      RectCase{{0, 0}, {100, 50}, {200, 100}, {0, 0}, {200, 100}},            // top left
                      RectCase{{1, 1}, {-10, -20}, {20, 40}, {1900, 1040}, {1920, 1080}},     // bottom right
                      RectCase{{1, 0}, {0, 0}, {0, 0}, {1920, 0}, {1920, 0}}),                // empty
    [](const auto& info) {
      const RectCase& c = info.param;
      return test::case_name("anchor", c.anchor.x, c.anchor.y, "size", c.size.x, c.size.y);
    });

// Four buttons over one another at the centre; later ones are drawn on top.
class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e = test::engine_with_scene([](eng::Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.add<eng::Canvas>();
      auto add = [&](const char* name, glm::vec2 offset) -> Button& {
        auto& b = s.create(name, &canvas).add<Button>();
        b.offset = offset;
        b.size = {200, 200};
        return b;
      };
      // Under spans x 860 to 1060 and Over 960 to 1160, both y 440 to 640. Hidden and Disabled lie
      // exactly on Under but come later, so either would win there if it counted.
      add("Under", {0, 0});
      add("Over", {100, 0});
      add("Hidden", {0, 0}).object().hide();
      add("Disabled", {0, 0}).enabled = false;
    });
  }
  const char* hit(glm::vec2 p) {
    Button* b = eng::hit_test(*e->scene(), p);
    return b ? b->object().name().c_str() : "none";
  }
  std::unique_ptr<eng::Engine> e;
};

TEST_F(HitTest, TopmostLiveButtonWins) {
  EXPECT_STREQ(hit({960, 540}), "Over");  // all four hold it; Hidden and Disabled do not count
  EXPECT_STREQ(hit({870, 540}), "Under");
  EXPECT_STREQ(hit({1150, 540}), "Over");
  // One past Over's right edge at 1160; the last two lines straddle the bottom edge at 640 in the
  // same way.
  EXPECT_STREQ(hit({1161, 540}), "none");
  EXPECT_STREQ(hit({960, 639}), "Over");
  EXPECT_STREQ(hit({960, 641}), "none");
}

TEST_F(HitTest, HiddenCanvasHidesEveryButton) {
  e->scene()->find("Canvas")->hide();
  EXPECT_STREQ(hit({960, 540}), "none");
}

// A button, a label over it, and a blocking panel backdrop with its own button,
// drawn over part of the first and over a second one.
class PanelHitTest : public HitTest {
 protected:
  // Replaces HitTest's scene instead of adding to it, as the base SetUp is not called; only e and
  // hit() are shared.
  void SetUp() override {
    e = test::engine_with_scene([](eng::Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.add<eng::Canvas>();
      auto put = [&](auto& w, glm::vec2 offset, glm::vec2 size) -> auto& {
        w.offset = offset;
        w.size = size;
        return w;
      };
      // In x, Low spans 860 to 1060, Covered 1140 to 1180, Label 760 to 1160 and the backdrop 980
      // to 1180; OnTop spans 1105 to 1155. OnTop's offset counts from the screen's centre although
      // it is the backdrop's child.
      put(s.create("Low", &canvas).add<Button>(), {0, 0}, {200, 200});
      put(s.create("Covered", &canvas).add<Button>(), {200, 0}, {40, 40});
      put(s.create("Label", &canvas).add<eng::Text>(), {0, 0}, {400, 400});
      auto& backdrop = put(s.create("Backdrop", &canvas).add<eng::Image>(), {120, 0}, {200, 200});
      backdrop.blocks_pointer = true;
      put(s.create("OnTop", &backdrop.object()).add<Button>(), {170, 0}, {50, 50});
    });
  }
  bool reachable(const char* name) {
    return eng::reachable(*e->scene(), *e->scene()->find_any(name)->get<Button>());
  }
};

TEST_F(PanelHitTest, BackdropStopsPressesOnWhatItCovers) {
  EXPECT_STREQ(hit({900, 540}), "Low");    // under a plain label only
  EXPECT_STREQ(hit({1000, 540}), "none");  // Low and Label hold it, the backdrop is over them
  EXPECT_STREQ(hit({1160, 540}), "none");  // Covered, under the backdrop
  EXPECT_STREQ(hit({1130, 540}), "OnTop");
  EXPECT_TRUE(reachable("Low"));
  EXPECT_TRUE(reachable("OnTop"));
  EXPECT_FALSE(reachable("Covered"));
}

TEST_F(PanelHitTest, HiddenBackdropBlocksNothing) {
  e->scene()->find("Backdrop")->hide();
  EXPECT_STREQ(hit({1000, 540}), "Low");
  EXPECT_TRUE(reachable("Covered"));
  EXPECT_FALSE(reachable("OnTop"));  // hidden with its panel
}

// A finger's press reaches a small button near it, never one under a backdrop.
TEST_F(PanelHitTest, AFingerReachesTheNearestSmallButton) {
  // min_size is the least width and height a button is given for the hit; larger ones stay as they
  // are.
  auto finger = [&](glm::vec2 p, float min_size) {
    Button* b = eng::hit_test(*e->scene(), p, min_size);
    return b ? b->object().name() : std::string("none");
  };
  // OnTop's 50 grows to 120 round (1130, 540), so it reaches x 1190 and y 600 and takes 595;
  // ungrown it ends at 565. Covered, grown, would hold the point too but lies under the backdrop.
  EXPECT_EQ(finger({1160, 595}, 120), "OnTop") << "grown OnTop, over the backdrop";
  EXPECT_EQ(finger({1160, 595}, 0), "none") << "no growing: the backdrop takes it";
  EXPECT_EQ(finger({850, 540}, 240), "Low");
  EXPECT_EQ(finger({850, 540}, 120), "none") << "Low is already wider than 120";
  e->scene()->find("Backdrop")->hide();
  EXPECT_EQ(finger({1205, 540}, 120), "Covered") << "nearer Covered's centre than Low's edge";
  const eng::Rect r = eng::touch_area(*e->scene()->find("Covered")->get<Button>(), 120);
  EXPECT_FLOAT_EQ(r.max.x - r.min.x, 120.0f);
  EXPECT_FLOAT_EQ(r.centre().x, 1160.0f);
}

TEST_F(PanelHitTest, ALineBesideAButtonTakesItsPresses) {
  auto& low = *e->scene()->find("Low")->get<Button>();
  // Inside Label, which reaches from 760 to 1160 and 340 to 740, but outside Low; the text takes
  // no press until a button names it as its tap_label.
  EXPECT_STREQ(hit({800, 700}), "none");
  low.tap_label = e->scene()->find("Label")->get<eng::Text>();
  EXPECT_STREQ(hit({800, 700}), "Low");
  EXPECT_STREQ(hit({1000, 540}), "none") << "the backdrop still covers the line";
  e->scene()->find("Label")->hide();
  EXPECT_STREQ(hit({800, 700}), "none");
}

// A target whose operations record what the bindings gave them.
class Target : public eng::Component {
 public:
  std::string_view class_name() const override { return "Target"; }
  // The names and argument types a binding is matched against. The table is static: built on the
  // first call and shared by all targets, which works because it refers to member functions and to
  // no object.
  const eng::OperationTable& operations() const override {
    static const eng::OperationTable table{eng::op("Hit", &Target::Hit), eng::op("Add", &Target::Add),
                                           eng::op("Say", &Target::Say)};
    return table;
  }
  void Hit() { ++hits; }
  void Add(int n) { sum += n; }
  void Say(const std::string& s) { said += s; }
  int hits = 0, sum = 0;
  std::string said;
};

class ButtonBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    e = test::engine_with_scene([this](eng::Scene& s) {
      target = &s.create("Target").add<Target>();
      button = &s.create("Go").add<Button>();
    });
  }
  std::unique_ptr<eng::Engine> e;
  Target* target = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonBindings, PressAndReleaseRunTheirBindingsWithArguments) {
  button->bind_press(*target, "Add", 5);
  button->bind_press(*target, "Say", std::string("down"));
  button->bind_release(*target, "Hit");
  button->press();
  EXPECT_TRUE(button->held);
  EXPECT_EQ(target->sum, 5);
  EXPECT_EQ(target->said, "down");
  EXPECT_EQ(target->hits, 0);
  button->release();
  EXPECT_FALSE(button->held);
  EXPECT_EQ(target->hits, 1);
  EXPECT_EQ(target->sum, 5);
}

TEST_F(ButtonBindings, ReleaseActsWithoutAPress) {
  button->bind_release(*target, "Hit");
  button->release();
  EXPECT_EQ(target->hits, 1);
}

TEST_F(ButtonBindings, BadBindingLogsOneLineAndTheRestStillRun) {
  button->bind_press(*target, "Nope");
  button->bind_press(*target, "Add", std::string("five"));  // Add takes an integer
  button->bind_press(*target, "Add", 2);
  // Empties the log after binding, so the two lines below can only come from the press itself:
  // names and argument types are judged there, in binding order.
  e->log().drain();
  button->press();
  EXPECT_EQ(target->sum, 2);
  const auto lines = e->log().drain();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "button Go: Target has no operation Nope");
  EXPECT_EQ(lines[1], "button Go: Add takes an integer");
}

// A press the button is not ready for is noted, with when (the real clock), for its
// shake and tick; its bindings still run, as the handler's own gate decides.
TEST_F(ButtonBindings, APressWhileNotReadyIsNotedAndStillRuns) {
  bool ready = true;
  // Captures ready by reference, so the flip below changes the gate's answer without setting it
  // again.
  button->ready_when = [&ready] { return ready; };
  button->bind_press(*target, "Hit");
  test::run_frames(*e, 3);
  button->press();
  EXPECT_EQ(button->refusals, 0);
  ready = false;
  test::run_frames(*e, 2);
  button->press();
  // A second press in the same frame counts again; both have the same clock reading.
  button->press();
  EXPECT_EQ(button->refusals, 2);
  EXPECT_DOUBLE_EQ(button->refused_at, e->clock().real_clock());
  EXPECT_NEAR(button->refused_at, 5.0 * test::kFrame, 1e-9);
  EXPECT_EQ(target->hits, 3);
}

struct SliderCase {
  float min, max, value, fraction;
};

class SliderFraction : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderFraction, ClampedShareOfTheRange) {
  eng::Slider s;
  s.min_value = GetParam().min;
  s.max_value = GetParam().max;
  s.value = GetParam().value;
  EXPECT_FLOAT_EQ(s.fraction(), GetParam().fraction);
}

// The share is (value - min) / (max - min), held to 0 to 1: 30 in 20 to 60 gives 10 / 40 = 0.25,
// and the reversed range 10 to 0 gives -7.5 / -10 = 0.75. An empty range, 5 to 5, gives 0 where
// the division has no answer.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderFraction,
                         ::testing::Values(SliderCase{0, 1, 0.25f, 0.25f}, SliderCase{0, 100, 100, 1},
                                           SliderCase{0, 100, -5, 0}, SliderCase{0, 100, 150, 1},
                                           SliderCase{20, 60, 30, 0.25f}, SliderCase{5, 5, 5, 0},
                                           SliderCase{10, 0, 2.5f, 0.75f}),
                         [](const auto& info) {
                           const SliderCase& c = info.param;
                           return test::case_name(c.value, "of", c.min, "to", c.max);
                         });

}  // namespace
