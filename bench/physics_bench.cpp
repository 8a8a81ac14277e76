// One physics step of a fight-sized scene: two robots of 15 limb volumes each,
// moving every iteration so pairs keep entering, staying and leaving.

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace {

std::atomic<long> allocations{0};

/// Hears every trigger call and only counts it, as a cheap receiver would.
class Counter : public eng::Component {
 public:
  std::string_view class_name() const override { return "Counter"; }
  void on_trigger_enter(eng::Volume&) override { ++calls; }
  void on_trigger_stay(eng::Volume&) override { ++calls; }
  void on_trigger_exit(eng::Volume&) override { ++calls; }
  long calls = 0;
};

// A robot: body volume at the root, five limbs, two parts on each (15 volumes),
// boxes and spheres mixed, three levels deep like the real rigs.
eng::GameObject& build_robot(eng::Scene& s, const std::string& name, float x, float yaw) {
  eng::GameObject& root = s.create(name);
  root.local_position = {x, 0, 0};
  root.local_rotation = eng::yaw_rotation(yaw);
  auto add = [&](eng::GameObject& o, bool box) {
    auto& v = o.add<eng::Volume>();
    v.shape = box ? eng::Volume::Shape::Box : eng::Volume::Shape::Sphere;
    v.radius = 0.15f;
    v.half_extents = {0.1f, 0.25f, 0.1f};
    o.add<Counter>();
  };
  add(root, true);
  for (int limb = 0; limb < 5; ++limb) {
    eng::GameObject& l = s.create(name + "_limb" + std::to_string(limb), &root);
    l.local_position = {0.3f * static_cast<float>(limb - 2), 1.0f, 0.2f};
    l.local_rotation = glm::angleAxis(0.3f * static_cast<float>(limb), glm::vec3(1, 0, 0));
    add(l, limb % 2 == 0);
    for (int part = 0; part < 2; ++part) {
      eng::GameObject& p = s.create(l.name() + "_part" + std::to_string(part), &l);
      p.local_position = {0, 0, 0.3f + 0.3f * static_cast<float>(part)};
      add(p, part == 1);
    }
  }
  return root;
}

void PhysicsStep30Volumes(benchmark::State& state) {
  eng::EngineConfig config;
  eng::Engine engine(std::move(config));
  eng::GameObject* robots[2] = {};
  engine.register_scene(0, "Bench", [&](eng::Scene& s) {
    robots[0] = &build_robot(s, "RobotA", -1.0f, 90.0f);
    robots[1] = &build_robot(s, "RobotB", 1.0f, -90.0f);
  });
  engine.load_now(0);
  engine.frame(0.0);  // start-up calls only: the receivers hear triggers once started
  eng::Physics& physics = engine.scene()->physics();

  long step = 0;
  // The robots close in and back off over 100 steps, turning as they go.
  auto move = [&] {
    const float phase = static_cast<float>(step % 100) * 0.0628f;
    const float gap = 0.2f + 0.9f * (1.0f + std::sin(phase));
    robots[0]->local_position.x = -gap;
    robots[1]->local_position.x = gap;
    robots[0]->local_rotation = eng::yaw_rotation(90.0f + 20.0f * std::sin(2 * phase));
    robots[1]->local_rotation = eng::yaw_rotation(-90.0f + 20.0f * std::cos(3 * phase));
    ++step;
  };
  // Warm up over one whole cycle: the step's vectors reach their size here.
  for (int i = 0; i < 100; ++i) {
    move();
    physics.step();
  }

  long counted = 0;
  long allocs = 0;
  for (auto _ : state) {
    move();
    const long before = allocations.load(std::memory_order_relaxed);
    physics.step();
    allocs += allocations.load(std::memory_order_relaxed) - before;
    ++counted;
  }
  long calls = 0;
  for (eng::Component* c : engine.scene()->components())
    if (auto* counter = dynamic_cast<Counter*>(c)) calls += counter->calls;
  state.counters["calls_per_step"] = benchmark::Counter(static_cast<double>(calls) / static_cast<double>(step));
  state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(counted));
}
BENCHMARK(PhysicsStep30Volumes);

}  // namespace

// Counts heap allocations so the steady state can be seen to make none. Kept out of
// line: inlined into the benchmark's static set-up, g++ takes malloc/free for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
