// Timed sequences and delayed calls: start, restart by name, stop, waits in game
// time under every time scale, and the end of a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "tests/support/fixture.h"

namespace {

class Probe : public eng::Component {
 public:
  std::string_view class_name() const override { return "Probe"; }
  const eng::OperationTable& operations() const override {
    static const eng::OperationTable table{eng::op("Ring", &Probe::Ring)};
    return table;
  }
  void Ring() {
    ++woken;
    trace.push_back("ring@" + std::to_string(clock().frame_count()));
  }

  // Raises `flag`, waits, lowers it: the shape of most of the game's sequences.
  eng::Sequence hold(double seconds) {
    flag = true;
    trace.push_back("raise");
    co_await eng::wait(seconds);
    flag = false;
    trace.push_back("lower");
    co_await eng::next_frame();
    trace.push_back("end");
  }
  eng::Sequence hold_real(double seconds) {
    flag = true;
    co_await eng::wait_real(seconds);
    flag = false;
  }
  eng::Sequence restart_self() {
    trace.push_back("self");
    co_await eng::next_frame();
    start_sequence("self", restart_self());  // stops the running instance: this one
    trace.push_back("after restart");         // still runs to its next suspension
  }

  // Counts a resumption in a place that outlives the probe.
  eng::Sequence wake_after(double seconds) {
    co_await eng::wait(seconds);
    ++woken;
  }

  bool flag = false;
  std::vector<std::string> trace;
  static inline int woken = 0;
};

struct SequenceTest : ::testing::Test {
  void SetUp() override {
    engine = test::engine_with_scene([this](eng::Scene& s) { probe = &s.create("probe").add<Probe>(); });
    test::run_frames(*engine, 1);
  }
  // Runs frames until the probe's flag falls; returns the game seconds that took.
  double seconds_until_lowered(double dt = test::kFrame) {
    const double start = engine->clock().game_clock();
    for (int i = 0; i < 100000 && probe->flag; ++i) engine->frame(dt);
    return engine->clock().game_clock() - start;
  }
  std::unique_ptr<eng::Engine> engine;
  Probe* probe = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartCall) {
  probe->start_sequence("hold", probe->hold(1.0));
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->trace, (std::vector<std::string>{"raise"}));
}

TEST_F(SequenceTest, WaitCountsScaledGameTime) {
  struct Case {
    float scale;
    double wait;
    double real_seconds;
  };
  for (const Case c : {Case{1.0f, 0.6, 0.6}, Case{0.45f, 1.0, 1.0 / 0.45}, Case{0.5f, 2.1, 4.2}}) {
    engine->clock().set_scale(c.scale, "test");
    probe->start_sequence("hold", probe->hold(c.wait));
    const std::uint64_t f0 = engine->clock().frame_count();
    seconds_until_lowered();
    const double real = static_cast<double>(engine->clock().frame_count() - f0) * test::kFrame;
    EXPECT_NEAR(real, c.real_seconds, test::kFrame + 1e-9) << "scale " << c.scale;
  }
}

TEST_F(SequenceTest, TimeScaleZeroHaltsTimedWaitsButNotFrameWaits) {
  probe->start_sequence("hold", probe->hold(0.5));
  engine->clock().set_scale(0.0f, "test");
  test::run_frames(*engine, 600);
  EXPECT_TRUE(probe->flag);
  engine->clock().set_scale(1.0f, "test");
  test::run_frames(*engine, 31);
  EXPECT_FALSE(probe->flag);
  // The trailing one-frame wait resumes even while paused.
  engine->clock().set_scale(0.0f, "test");
  test::run_frames(*engine, 1);
  EXPECT_EQ(probe->trace.back(), "end");
}

TEST_F(SequenceTest, RealTimeWaitsIgnoreTheTimeScale) {
  for (float scale : {0.0f, 0.25f, 1.0f, 2.0f}) {
    engine->clock().set_scale(scale, "test");
    probe->start_sequence("hold", probe->hold_real(0.5));
    test::run_frames(*engine, 29);
    EXPECT_TRUE(probe->flag) << "scale " << scale;
    test::run_frames(*engine, 1);
    EXPECT_FALSE(probe->flag) << "scale " << scale;
  }
}

TEST_F(SequenceTest, RestartByNameStopsTheWaitingInstance) {
  probe->start_sequence("hold", probe->hold(1.3));
  test::run_seconds(*engine, 1.0);
  probe->start_sequence("hold", probe->hold(1.3));  // 1 s in: the first never lowers
  EXPECT_EQ(engine->scene()->sequences().count(), 1u);
  const double held = 1.0 + seconds_until_lowered();
  EXPECT_NEAR(held, 2.3, test::kFrame + 1e-9);
  EXPECT_EQ(std::count(probe->trace.begin(), probe->trace.end(), "lower"), 1);
}

TEST_F(SequenceTest, StartByHandleRunsInstancesSideBySide) {
  probe->start_sequence(probe->hold(0.5));
  probe->start_sequence(probe->hold(0.5));
  EXPECT_EQ(engine->scene()->sequences().count(), 2u);
  test::run_seconds(*engine, 0.6);
  EXPECT_EQ(std::count(probe->trace.begin(), probe->trace.end(), "lower"), 2);
}

TEST_F(SequenceTest, StopByNameDropsTheRemainingSteps) {
  probe->start_sequence("hold", probe->hold(0.2));
  probe->stop_sequence("hold");
  test::run_seconds(*engine, 1.0);
  EXPECT_TRUE(probe->flag);  // a stop during the wait leaves what the first step set
  EXPECT_FALSE(probe->sequence_running("hold"));
}

TEST_F(SequenceTest, ASequenceMayRestartItself) {
  probe->start_sequence("self", probe->restart_self());
  test::run_frames(*engine, 3);
  EXPECT_EQ(engine->scene()->sequences().count(), 1u);
  EXPECT_EQ(std::count(probe->trace.begin(), probe->trace.end(), "after restart"), 3);  // one per frame
}

TEST_F(SequenceTest, DelayedCallByNameWaitsGameTime) {
  const std::uint64_t f0 = engine->clock().frame_count();
  probe->call_later("Ring", 1.5);
  engine->clock().set_scale(0.0f, "test");
  test::run_frames(*engine, 200);
  EXPECT_TRUE(probe->trace.empty());
  engine->clock().set_scale(1.0f, "test");
  test::run_frames(*engine, 89);  // one frame short of 1.5 s
  EXPECT_TRUE(probe->trace.empty());
  test::run_frames(*engine, 1);
  EXPECT_EQ(probe->trace, (std::vector<std::string>{"ring@" + std::to_string(f0 + 290)}));
}

TEST_F(SequenceTest, DelayedCallOfAMissingOperationLogs) {
  probe->call_later("Nope", 0.1);
  test::run_seconds(*engine, 0.2);
  EXPECT_TRUE(engine->log().contains("Probe has no operation Nope"));
}

TEST_F(SequenceTest, SceneChangeEndsEverySequence) {
  Probe::woken = 0;
  probe->start_sequence("wake", probe->wake_after(0.5));
  probe->call_later("Ring", 0.1);
  engine->load_now(0);  // probe and its sequences are gone; nothing may resume into them
  test::run_seconds(*engine, 1.0);
  EXPECT_EQ(Probe::woken, 0);
  // The new scene's probe wakes as the old one would have.
  probe->start_sequence("wake", probe->wake_after(0.5));
  test::run_seconds(*engine, 1.0);
  EXPECT_EQ(Probe::woken, 1);
}

}  // namespace
