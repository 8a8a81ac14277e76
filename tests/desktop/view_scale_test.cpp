// The 3D view's scale: down at once when frames run long, up a step after a calm
// spell, within the floor and ceiling; a fixed share holds; anti-aliasing on top
// only while the budget holds it. A page, which cannot wait for its GPU, goes by its
// work and its frames' pace.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "desktop/rasteriser_threads.h"
#include "desktop/view_scale.h"

namespace {

constexpr double kBudget = 1.0 / 60.0;
using Antialias = eng::ViewQuality::Antialias;

// Frames whose drawing costs `fixed` seconds plus `per_pixel` times the scale squared.
void run(desk::ViewScale& v, int frames, double fixed, double per_pixel) {
  for (int i = 0; i < frames; ++i) v.observe(fixed + per_pixel * v.scale() * v.scale(), kBudget);
}

TEST(ViewScale, AFollowingScaleStartsAtTheFloorAndAFastMachineIsSoonAtTheCeiling) {
  desk::ViewScale followed, drawn_as_set;
  const eng::ViewQuality limits{.scale_floor = 0.6f, .scale_ceiling = 0.95f, .antialias = Antialias::Off};
  followed.set_limits(limits, true);
  drawn_as_set.set_limits(limits);
  EXPECT_FLOAT_EQ(followed.scale(), 0.6f);
  EXPECT_FLOAT_EQ(drawn_as_set.scale(), 0.95f);
  followed.set_limits(limits, true);  // taken again every frame: it goes on from where it is
  run(followed, 2 * desk::ViewScale::kCalmFrames + 10, 0.002, 0.002);
  EXPECT_FLOAT_EQ(followed.scale(), 0.95f);
}

TEST(ViewScale, DropsBeforeFramesAreMissedAndSettlesInsideTheBudget) {
  desk::ViewScale v;
  v.set_limits({.scale_floor = 0.5f, .scale_ceiling = 1.0f, .antialias = Antialias::Off});
  v.observe(0.030, kBudget);  // one long frame: down at once
  EXPECT_LT(v.scale(), 1.0f);
  run(v, 300, 0.003, 0.024);  // 27 ms at full size
  const float settled = v.scale();
  EXPECT_GE(settled, 0.5f);
  EXPECT_LE(0.003 + 0.024 * settled * settled, 0.85 * kBudget);
  // Never stepping up into a scale that misses: it stays put.
  run(v, 300, 0.003, 0.024);
  EXPECT_FLOAT_EQ(v.scale(), settled);
}

TEST(ViewScale, ClimbsBackInStepsWhenThereIsRoom) {
  desk::ViewScale v;
  v.set_limits({.scale_floor = 0.5f, .scale_ceiling = 0.9f, .antialias = Antialias::Off});
  run(v, 60, 0.040, 0.0);  // a slow spell: down to the floor, no lower
  EXPECT_FLOAT_EQ(v.scale(), 0.5f);
  int waited = 0;
  const double fixed = 0.002, per_pixel = 0.016;  // 6 ms at the floor, 18 ms at full size
  for (; v.scale() == 0.5f && waited < 1000; ++waited) run(v, 1, fixed, per_pixel);
  // Not a step before a calm spell; then as far as the budget holds with room to
  // spare (the whole frame taken to go with the pixels, which overshoots), and on
  // from there in steps, never into a frame past the budget.
  EXPECT_GE(waited, desk::ViewScale::kCalmFrames);
  EXPECT_LE(waited, desk::ViewScale::kCalmFrames + 10);
  EXPECT_NEAR(v.scale(), 0.7f, 1e-6);
  for (int i = 0; i < 20 * desk::ViewScale::kCalmFrames; ++i) {
    run(v, 1, fixed, per_pixel);
    ASSERT_LE(fixed + per_pixel * v.scale() * v.scale(), 0.85 * kBudget) << v.scale();
  }
  // The spell at the floor told the part that does not grow: 0.8, at 3/4 of the budget.
  EXPECT_NEAR(v.scale(), 0.8f, 1e-6);
  run(v, 40 * desk::ViewScale::kCalmFrames, 0.002, 0.0);
  EXPECT_FLOAT_EQ(v.scale(), 0.9f);  // the ceiling
}

// A machine whose frame at `scale` costs `rest` (the canvas and the filter up) plus a
// 3D view of `view_fixed` and `view_pixels` times the scale squared, times `load`.
struct Machine {
  double rest = 0.005, view_fixed = 0.002, view_pixels = 0.014;
  bool told_apart = true;  // the view's share timed apart
  double load = 1.0;
  std::function<double(int)> jitter = [](int) { return 1.0; };  // by frame
  int frame = 0, over_budget = 0;
  float lowest = 1.0f, highest = 0.0f;
  double cost(float scale) const { return rest + view_fixed + view_pixels * scale * scale; }
  void run(desk::ViewScale& v, int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      lowest = std::min(lowest, v.scale());
      highest = std::max(highest, v.scale());
      const double k = load * jitter(frame);
      const double view = k * (view_fixed + view_pixels * v.scale() * v.scale());
      const double seconds = k * rest + view;
      over_budget += seconds > kBudget;
      v.observe(seconds, kBudget, told_apart ? view : -1.0);
    }
  }
};

TEST(ViewScale, ClimbsToTheHighestScaleItsFramesForetellAndHoldsItForTheRound) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> some(0.0, 0.04);
  std::vector<double> noise(2000);
  for (double& n : noise) n = 1.0 + some(random);
  const auto noisy = [&](int frame) { return noise[static_cast<std::size_t>(frame) % noise.size()]; };
  // Every 50th frame a hiccup the scale is not to blame for, near the budget.
  const auto hiccups = [&](int frame) { return noisy(frame) * (frame % 50 == 49 ? 1.3 : 1.0); };
  struct Case {
    const char* what;
    Machine machine;
    float settles;
  };
  const Case cases[] = {
      // 10.5 ms at the floor, 12.0 at 0.6, 12.9 at 0.65: 0.6 is the highest at 3/4 of the budget.
      {"the floor machine at rest", {}, 0.6f},
      {"with a little noise and lone hiccups", {.jitter = hiccups}, 0.6f},
      // Taking the whole frame to grow with the pixels foretells 12.7 ms at 0.55: no climb.
      {"the view's share not told apart", {.told_apart = false}, 0.5f},
      {"loaded: the floor", {.load = 1.5}, 0.5f},
      {"a fast machine: the ceiling", {.rest = 0.002, .view_fixed = 0.001, .view_pixels = 0.006}, 1.0f},
  };
  for (const Case& c : cases) {
    desk::ViewScale v;
    v.set_limits({.scale_floor = 0.5f, .scale_ceiling = 1.0f, .antialias = Antialias::Off}, true);
    Machine m = c.machine;
    m.run(v, 10 * desk::ViewScale::kCalmFrames);
    EXPECT_FLOAT_EQ(v.scale(), c.settles) << c.what;
    EXPECT_EQ(m.over_budget, 0) << c.what;
    // For the rest of a round (a minute) it stays, and no frame misses.
    m.lowest = 1.0f;
    m.highest = 0.0f;
    m.run(v, 3600);
    EXPECT_FLOAT_EQ(m.lowest, c.settles) << c.what;
    EXPECT_FLOAT_EQ(m.highest, c.settles) << c.what;
    EXPECT_EQ(m.over_budget, 0) << c.what;
  }
}

TEST(ViewScale, StepsDownAsALoadComesBeforeAFrameIsMissedAndClimbsBackAfter) {
  desk::ViewScale v;
  v.set_limits({.scale_floor = 0.5f, .scale_ceiling = 1.0f, .antialias = Antialias::Off}, true);
  Machine m;
  m.run(v, 10 * desk::ViewScale::kCalmFrames);
  ASSERT_FLOAT_EQ(v.scale(), 0.6f);
  // The others' work grows the frames by half over ten seconds: the floor holds that.
  for (int i = 0; i < 600; ++i) {
    m.load = 1.0 + 0.5 * i / 600.0;
    m.run(v, 1);
  }
  EXPECT_FLOAT_EQ(v.scale(), 0.5f);
  EXPECT_EQ(m.over_budget, 0);
  m.load = 1.0;
  m.run(v, 10 * desk::ViewScale::kCalmFrames);
  EXPECT_FLOAT_EQ(v.scale(), 0.6f);
  // Frames that often near the budget step down though their median is well inside
  // it, to where the slow ones too keep their room (0.55 would take them to 15.2 ms).
  m.jitter = [](int frame) { return frame % 5 == 0 ? 1.35 : 1.0; };
  m.run(v, desk::ViewScale::kCalmFrames);
  EXPECT_FLOAT_EQ(v.scale(), 0.5f);
  // One frame missed outright: down at once.
  m.jitter = [](int) { return 1.0; };
  m.run(v, 10 * desk::ViewScale::kCalmFrames);
  ASSERT_FLOAT_EQ(v.scale(), 0.6f);
  v.observe(2 * kBudget, kBudget, kBudget);
  EXPECT_LT(v.scale(), 0.6f);
}

TEST(ViewScale, AFixedShareHoldsWhateverTheFrameTimes) {
  desk::ViewScale v;
  v.set_limits({.scale_ceiling = 0.8f, .scale_fixed = 0.9f, .antialias = Antialias::Off});
  EXPECT_FLOAT_EQ(v.scale(), 0.8f);  // held to the ceiling
  run(v, 100, 0.050, 0.0);
  EXPECT_FLOAT_EQ(v.scale(), 0.8f);
  v.set_limits({.scale_floor = 0.1f, .scale_fixed = 0.2f});
  EXPECT_FLOAT_EQ(v.scale(), desk::ViewScale::kLowest);
  v.observe(-1.0, kBudget);  // nonsense times change nothing
  v.observe(0.01, 0.0);
  EXPECT_FLOAT_EQ(v.scale(), desk::ViewScale::kLowest);
}

TEST(ViewScale, AntialiasingLeftToTheGameStaysOnlyWhileTheBudgetHolds) {
  desk::ViewScale v;
  v.set_limits({.antialias = Antialias::Auto}, true);
  EXPECT_FALSE(v.antialias());
  // Up from the floor first.
  for (int i = 0; v.scale() < 1.0f && i < 10 * desk::ViewScale::kCalmFrames; ++i) run(v, 1, 0.004, 0.0);
  EXPECT_FLOAT_EQ(v.scale(), 1.0f);
  EXPECT_FALSE(v.antialias());
  run(v, desk::ViewScale::kCalmFrames, 0.004, 0.0);  // calm at the ceiling: tried
  EXPECT_TRUE(v.antialias());
  run(v, 1, 0.020, 0.0);  // misses with it: off, the scale kept
  EXPECT_FALSE(v.antialias());
  EXPECT_FLOAT_EQ(v.scale(), 1.0f);
  run(v, 10 * desk::ViewScale::kCalmFrames, 0.004, 0.0);
  EXPECT_FALSE(v.antialias());  // not tried again
  v.set_limits({.antialias = Antialias::On});
  run(v, 5, 0.030, 0.0);
  EXPECT_TRUE(v.antialias());  // the player's choice stands; the scale gives way
  EXPECT_LT(v.scale(), 1.0f);
}

// A page: the main thread's work is small whatever the scale; the GPU behind it keeps
// to the display's period up to `holds`, and past it every frame comes a period late.
struct PageFrames {
  float holds = 1.0f;
  double work = 0.003;
  int late = 0;  // frames that came late
  int behind = 0;           // frames the GPU draws behind the calls
  std::vector<float> sent{};  // the scale of every frame so far
  void run(desk::ViewScale& v, int frames) {
    for (int i = 0; i < frames; ++i) {
      sent.push_back(v.scale());
      const float drawn = sent[sent.size() - 1 - std::min<std::size_t>(sent.size() - 1, behind)];
      const bool missed = drawn > holds + 1e-3f;
      late += missed;
      v.observe_unfinished(work, missed ? 2 * kBudget : kBudget, kBudget);
    }
  }
};

TEST(ViewScale, APageClimbsAStepAtATimeAndKeepsBelowTheScaleThatCameLate) {
  desk::ViewScale v;
  v.set_limits({.scale_floor = 0.5f, .scale_ceiling = 1.0f, .antialias = Antialias::Off}, true);
  PageFrames page{.holds = 0.7f};
  // Work far inside the budget says nothing of the GPU: one step a calm spell.
  page.run(v, desk::ViewScale::kCalmFrames);
  EXPECT_FLOAT_EQ(v.scale(), 0.55f);
  page.run(v, 3 * desk::ViewScale::kCalmFrames);
  EXPECT_FLOAT_EQ(v.scale(), 0.7f);
  EXPECT_EQ(page.late, 0);
  page.run(v, desk::ViewScale::kCalmFrames + 1);  // 0.75 comes late: straight back to 0.7
  EXPECT_FLOAT_EQ(v.scale(), 0.7f);
  EXPECT_EQ(page.late, 1);
  // Not tried again while it is remembered, then once more.
  page.run(v, desk::ViewScale::kLateMemory - 1);
  EXPECT_EQ(page.late, 1);
  page.run(v, 2);
  EXPECT_EQ(page.late, 2);
  EXPECT_FLOAT_EQ(v.scale(), 0.7f);
  // A GPU that holds everything lets the page reach its ceiling.
  page.holds = 1.0f;
  page.run(v, desk::ViewScale::kLateMemory + 6 * desk::ViewScale::kCalmFrames);
  EXPECT_FLOAT_EQ(v.scale(), 1.0f);
}

TEST(ViewScale, APageWhoseGpuDrawsBehindStepsBackOnceFromAScaleTooHigh) {
  // The frames already sent at the higher scale come late after the step down too:
  // they step no further, and the page keeps the highest scale that holds.
  for (int behind : {1, 2}) {
    desk::ViewScale v;
    v.set_limits({.scale_floor = 0.5f, .scale_ceiling = 1.0f, .antialias = Antialias::Off}, true);
    PageFrames page{.holds = 0.7f, .behind = behind};
    page.run(v, 5 * desk::ViewScale::kCalmFrames + 10);
    // The late frame, and those sent before the step down took effect.
    EXPECT_FLOAT_EQ(v.scale(), 0.7f) << behind;
    EXPECT_EQ(page.late, behind + 1) << behind;
    page.run(v, desk::ViewScale::kLateMemory - desk::ViewScale::kCalmFrames);
    EXPECT_FLOAT_EQ(v.scale(), 0.7f) << behind;
    EXPECT_EQ(page.late, behind + 1) << behind;
  }
}

TEST(ViewScale, APageHoldsItsScaleOnBusyFramesPausesAndAFixedShare) {
  struct Case {
    const char* what;
    double work, interval;
    eng::ViewQuality limits;
    float after;  // the scale after a long run of such frames
  };
  const eng::ViewQuality follows{.scale_floor = 0.6f, .scale_ceiling = 0.9f, .antialias = Antialias::Off};
  const Case cases[] = {
      {"on time but busy: no climb", 0.7 * kBudget, kBudget, follows, 0.6f},
      {"a pause is no frame", 0.001, 1.0, follows, 0.6f},
      {"nonsense changes nothing", -1.0, kBudget, follows, 0.6f},
      {"late at the floor: no lower", 0.001, 3 * kBudget, follows, 0.6f},
      {"work past the budget at the floor", 1.2 * kBudget, kBudget, follows, 0.6f},
      {"calm: up to the ceiling", 0.001, kBudget, follows, 0.9f},
      {"a fixed share holds", 0.001, 3 * kBudget, {.scale_fixed = 0.8f, .antialias = Antialias::Off}, 0.8f},
  };
  for (const Case& c : cases) {
    desk::ViewScale v;
    v.set_limits(c.limits, true);
    for (int i = 0; i < 20 * desk::ViewScale::kCalmFrames; ++i) v.observe_unfinished(c.work, c.interval, kBudget);
    EXPECT_FLOAT_EQ(v.scale(), c.after) << c.what;
  }
}

TEST(ViewScale, APageTriesAntialiasingAtItsCeilingAndDropsItWhenFramesComeLate) {
  desk::ViewScale v;
  v.set_limits({.scale_floor = 0.9f, .antialias = Antialias::Auto}, true);
  PageFrames page;
  page.run(v, 3 * desk::ViewScale::kCalmFrames);
  EXPECT_FLOAT_EQ(v.scale(), 1.0f);
  EXPECT_TRUE(v.antialias());
  v.observe_unfinished(0.003, 2 * kBudget, kBudget);  // late with it: off, the scale kept
  EXPECT_FALSE(v.antialias());
  EXPECT_FLOAT_EQ(v.scale(), 1.0f);
  page.run(v, 10 * desk::ViewScale::kCalmFrames);
  EXPECT_FALSE(v.antialias());
}

TEST(RasteriserThreads, FourOnTwoCoresThenOneACore) {
  EXPECT_EQ(desk::rasteriser_threads_for(0), 2);
  EXPECT_EQ(desk::rasteriser_threads_for(1), 2);
  EXPECT_EQ(desk::rasteriser_threads_for(2), 4);
  EXPECT_EQ(desk::rasteriser_threads_for(3), 4);
  EXPECT_EQ(desk::rasteriser_threads_for(4), 4);
  EXPECT_EQ(desk::rasteriser_threads_for(8), 8);
  EXPECT_EQ(desk::rasteriser_threads_for(64), 16);
}

}  // namespace
