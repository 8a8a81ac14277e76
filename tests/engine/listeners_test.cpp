#include "engine/services/listeners.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/fixture.h"

namespace {

using eng::Listening;
using eng::Listeners;

TEST(Listeners, EveryListenerIsCalledInOrderUntilItsHandleGoes) {
  Listeners<int> list;
  std::vector<std::string> heard;
  Listening a = list.add([&](int n) { heard.push_back("a" + std::to_string(n)); });
  std::optional<Listening> b = list.add([&](int n) { heard.push_back("b" + std::to_string(n)); });
  list.notify(1);
  b.reset();
  list.notify(2);
  Listening moved = std::move(a);
  list.notify(3);
  moved.reset();
  list.notify(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
  EXPECT_TRUE(list.empty());
}

// What a listener does to the list while it is being called.
TEST(Listeners, ChangesDuringACallTakeEffectSafely) {
  struct Case {
    const char* what;
    int remove_self_at;   // 0: never
    bool add_another;     // adds a listener at the first call
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"removes itself", 1, false, {"self", "tail", "tail"}},
      {"adds another: it is called from the next time on", 0, true, {"self", "tail", "self", "tail", "new"}},
      {"adds another and removes itself", 1, true, {"self", "tail", "tail", "new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Listeners<> list;
    std::vector<std::string> heard;
    std::vector<Listening> added;
    Listening self;
    int calls = 0;
    self = list.add([&] {
      heard.push_back("self");
      if (++calls == 1 && c.add_another) added.push_back(list.add([&] { heard.push_back("new"); }));
      if (calls == c.remove_self_at) self.reset();
    });
    Listening tail = list.add([&] { heard.push_back("tail"); });
    list.notify();
    list.notify();
    EXPECT_EQ(heard, c.heard);
  }
}

TEST(Listeners, AMutedListCallsNoOneUntilUnmuted) {
  Listeners<> list;
  int calls = 0;
  Listening l = list.add([&] { ++calls; });
  {
    const eng::Muted quiet(list);
    list.notify();
  }
  list.notify();
  EXPECT_EQ(calls, 1);
}

// Two observers of the engine's frames both see every frame: a second one no longer
// replaces the first.
TEST(EngineListeners, EveryObserverSeesEveryFrameAndLoad) {
  auto engine = test::engine_with_scene([](eng::Scene&) {});
  int drawn = 0, watched = 0, after = 0;
  std::vector<int> loads;
  Listening draw = engine->frame_observers().add([&] { ++drawn; });
  Listening watch = engine->frame_observers().add([&] { ++watched; });
  Listening end = engine->after_frame().add([&] { ++after; });
  Listening load = engine->before_scene_build().add([&](int n) { loads.push_back(n); });
  test::run_frames(*engine, 3);
  engine->still_frame();
  watch.reset();
  test::run_frames(*engine, 1);
  engine->load_now(0);
  EXPECT_EQ(drawn, 5);
  EXPECT_EQ(watched, 4);
  EXPECT_EQ(after, 4);  // a still frame runs nothing of the game
  EXPECT_EQ(loads, (std::vector<int>{0}));
}

// A driver decides what the engine's frames run, and may let go of itself as it drives.
TEST(EngineListeners, AFrameDriverTakesFramesUntilItLetsGo) {
  struct Driver : eng::FrameDriver {
    eng::Engine* engine = nullptr;
    int driven = 0, let_go_after = 2;
    void drive(double real_seconds) override {
      engine->run_frame(real_seconds / 2.0);
      if (++driven == let_go_after) engine->release_frame_driver(this);
    }
  } driver;
  auto engine = test::engine_with_scene([](eng::Scene&) {});
  driver.engine = engine.get();
  eng::FrameDriver* other = nullptr;
  engine->set_frame_driver(&driver);
  engine->release_frame_driver(other);  // not the one driving: nothing changes
  EXPECT_EQ(engine->frame_driver(), &driver);
  test::run_frames(*engine, 4, 0.5);
  EXPECT_EQ(driver.driven, 2);
  EXPECT_EQ(engine->frame_driver(), nullptr);
  EXPECT_DOUBLE_EQ(engine->clock().real_clock(), 2 * 0.25 + 2 * 0.5);
}

}  // namespace
