// The frame's order of calls, enable flags and visibility, and deferred scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/static_value.h"
#include "engine/time/time.h"
#include "tests/support/fixture.h"

namespace {

// The hooks a component gets from the engine are written down here as "id.hook", and the tests
// compare the list with the order they expect. It is shared and outlives each test, so a test that
// reads it clears it before building its engine, as creation already writes lines. Later clears
// cut off what is not under test. The remaining tests cover requested scene loads and values that
// outlast a scene.
std::vector<std::string> calls;

class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  std::string_view class_name() const override { return "Recorder"; }
  void on_create() override { calls.push_back(id_ + ".create"); }
  void on_start() override {
    calls.push_back(id_ + ".start");
    // The sequence waits for the next frame before its first line, so the frame that starts a
    // component shows no ".sequence".
    start_sequence(tick());
  }
  void on_physics_step() override { calls.push_back(id_ + ".step"); }
  void on_frame() override { calls.push_back(id_ + ".frame"); }
  void on_late_frame() override { calls.push_back(id_ + ".late"); }

 private:
  // Never finishes by itself, and reads id_ through this, so it must not be resumed once the
  // component is gone.
  eng::Sequence tick() {
    for (;;) {
      co_await eng::next_frame();
      calls.push_back(id_ + ".sequence");
    }
  }
  std::string id_;
};

TEST(Lifecycle, OneFrameRunsItsStepsInOrder) {
  calls.clear();
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    s.create("a").add<Recorder>("a");
    s.create("b").add<Recorder>("b");
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "b.create"}));
  calls.clear();
  engine->frame(0.02);  // exactly one physics step
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.step", "b.step", "a.frame", "b.frame",
                                             "a.late", "b.late"}));
  calls.clear();
  // The second frame has no start lines, and the sequences now resume after all the frame hooks
  // and before the late ones.
  engine->frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.step", "b.step", "a.frame", "b.frame", "a.sequence",
                                             "b.sequence", "a.late", "b.late"}));
}

TEST(Lifecycle, PhysicsStepsFollowScaledTimeAndStopWhilePaused) {
  calls.clear();
  auto engine = test::engine_with_scene([](eng::Scene& s) { s.create("a").add<Recorder>("a"); });
  // Clears first, so the count covers this run alone and not the steps of earlier ones.
  auto steps = [&](int frames, double dt) {
    calls.clear();
    test::run_frames(*engine, frames, dt);
    return std::count(calls.begin(), calls.end(), "a.step");
  };
  // A step is 0.02 s and a frame only about 0.0167 s, so the remainder has to carry over between
  // frames: 1 s / 0.02 s gives 50 steps. At half scale the same frames bring 0.5 s and 25 steps.
  EXPECT_EQ(steps(60, 1.0 / 60.0), 50);  // one second of game time
  engine->clock().set_scale(0.5f, "test");
  EXPECT_EQ(steps(60, 1.0 / 60.0), 25);
  engine->clock().set_scale(0.0f, "test");
  EXPECT_EQ(steps(60, 1.0 / 60.0), 0);
  engine->clock().set_scale(1.0f, "test");
  // Ten seconds would be 500 steps; the cap keeps one long frame from running them all.
  EXPECT_EQ(steps(1, 10.0), eng::Clock::max_steps_per_frame);  // a long stall catches up only so far
}

TEST(Lifecycle, DisabledAndHiddenComponentsGetNoCalls) {
  calls.clear();
  eng::GameObject* holder = nullptr;
  Recorder* off = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    holder = &s.create("holder");
    s.create("child", holder).add<Recorder>("hidden");
    off = &s.create("off").add<Recorder>("off");
  });
  // Only the parent is hidden, yet the child's component must fall silent too.
  holder->hide();
  off->enabled = false;
  calls.clear();
  test::run_frames(*engine, 3, 0.02);
  EXPECT_TRUE(calls.empty());
  holder->show();
  test::run_frames(*engine, 1, 0.02);
  // The start hook was put off rather than lost while the object was hidden.
  EXPECT_EQ(calls.front(), "hidden.start");  // starts on its first live frame
}

TEST(Lifecycle, SceneLoadsTakeEffectAfterTheFrame) {
  eng::EngineConfig config;
  eng::Engine engine(std::move(config));
  int built = 0;
  engine.register_scene(0, "Zero", [&](eng::Scene& s) { s.create("zero"); });
  engine.register_scene(1, "PlayerSelection", [&](eng::Scene& s) {
    ++built;
    s.create("one");
  });
  engine.load_now(0);
  engine.request_load("PlayerSelection");
  EXPECT_EQ(engine.active_scene_number(), 0);  // not before the frame ends
  engine.frame(test::kFrame);
  EXPECT_EQ(engine.active_scene_number(), 1);
  EXPECT_EQ(built, 1);

  // Both requests are made before one frame, and each must leave its own line in the log while
  // scene 1 stays active.
  engine.request_load(7);
  engine.request_load("Nowhere");
  engine.frame(test::kFrame);
  EXPECT_EQ(engine.active_scene_number(), 1);
  EXPECT_TRUE(engine.log().contains("no scene number 7 in the build"));
  EXPECT_TRUE(engine.log().contains("no scene named Nowhere in the build"));
}

// Lives as long as the program and is reached by its text name as well; 5 is the value a reset
// returns it to.
eng::Static<int> survivor{"Test.survivor", 5};

TEST(Lifecycle, StaticsSurviveLoadsAndResetToTheirStartValues) {
  auto engine = test::engine_with_scene([](eng::Scene&) {});
  survivor = 9;
  engine->load_now(0);
  EXPECT_EQ(survivor, 9);
  EXPECT_EQ(eng::names().get(*engine, "Test.survivor").text, "9");
  EXPECT_EQ(eng::names().set(*engine, "Test.survivor", "x"), "bad value for Test.survivor: x");
  // Unlike the scene load above, which left 9 in place, this puts the start value back.
  game::reset_program_state();
  EXPECT_EQ(survivor, 5);
}

TEST(Lifecycle, ComponentAddedAfterLoadIsCreatedAtOnce) {
  calls.clear();
  auto engine = test::engine_with_scene([](eng::Scene&) {});
  // No frame is run: with the scene already loaded, adding the component calls its create hook by
  // itself.
  engine->scene()->create("late").add<Recorder>("late");
  EXPECT_EQ(calls, (std::vector<std::string>{"late.create"}));
}

// Adds a Recorder to its own object while the scene is being created.
class Maker : public eng::Component {
 public:
  std::string_view class_name() const override { return "Maker"; }
  void on_create() override {
    calls.push_back("maker.create");
    object().add<Recorder>("made");
  }
};

// A component added from inside a create hook waits behind those already in the scene, hence
// "made" after "after". The single start line in the next frame shows it was not taken up twice.
TEST(Lifecycle, ComponentAddedDuringCreationIsCreatedOnce) {
  calls.clear();
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    s.create("maker").add<Maker>();
    s.create("after").add<Recorder>("after");
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"maker.create", "after.create", "made.create"}));
  calls.clear();
  engine->frame(0.02);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "made.start"), 1);
}

}  // namespace

namespace {

// Orders given while building, and one changed after: hooks follow the orders, ties
// keep the order added, whichever line came first.
TEST(Lifecycle, HooksRunByOrderWithTiesInTheOrderAdded) {
  calls.clear();
  eng::Component* b = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    // Orders set while building count from creation on: "first" at -5 is created before "a" and
    // "b", which were given none, and "late" at 5 comes last although it was added first.
    s.create("late").add<Recorder>("late").set_order(5);
    s.create("a").add<Recorder>("a");
    b = &s.create("b").add<Recorder>("b");
    s.create("first").add<Recorder>("first").set_order(-5);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"first.create", "a.create", "b.create", "late.create"}));
  calls.clear();
  b->set_order(-5);  // ties with "first" and was added before it, so runs first
  engine->frame(0.02);
  // The new order holds for every hook from here on, even though "b" was created under its old
  // one.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.start", "first.start", "a.start", "late.start", "b.step",
                                             "first.step", "a.step", "late.step", "b.frame", "first.frame", "a.frame",
                                             "late.frame", "b.late", "first.late", "a.late", "late.late"}));
}

}  // namespace
