// Two fight-sized animators (25 states, 15 parts each) advanced once per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace {

// Times the animator on its own: one shared asset drives two robots in a one-scene engine, and
// each iteration advances both by 1/60 s without running a whole engine frame. The set-up stays
// outside the timed loop, so only the advances and the parameter writes that provoke them are
// measured. One benchmark leaves every parameter at zero, the other keeps pushing the robots out
// of S0.
constexpr int kStates = 25;
constexpr int kParts = 15;

// Appending dodges a false -Wrestrict of g++ 12 on "literal" + std::string at -O3.
std::string numbered(const char* prefix, int n) {
  std::string s = prefix;
  s.append(std::to_string(n));
  return s;
}

std::shared_ptr<const eng::ControllerAsset> fight_sized_asset() {
  auto a = std::make_shared<eng::ControllerAsset>();
  a->default_state = "S0";
  for (int p = 0; p < 10; ++p) a->params.push_back({numbered("b", p), eng::ParamKind::Bool, 0.0f});
  a->params.push_back({"kick", eng::ParamKind::Trigger, 0.0f});
  a->params.push_back({"speed", eng::ParamKind::Float, 0.0f});
  for (int s = 0; s < kStates; ++s) {
    eng::StateDef st;
    st.name = numbered("S", s);
    // Lengths cycle through 0.5, 0.6, 0.7, 0.8 and 0.9 s, so S3 lasts 0.8 s and S5 is back at 0.5
    // s.
    st.length = 0.5f + 0.1f * static_cast<float>(s % 5);
    st.loop = s == 0;
    for (int p = 0; p < kParts; ++p) {
      eng::PoseTrack track{numbered("P", p), {}};
      for (int k = 0; k <= 4; ++k) {
        const float t = 0.25f * static_cast<float>(k);
        track.keys.push_back({t, glm::vec3(t, static_cast<float>(p), 0.0f),
                              glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f))});
      }
      st.pose.push_back(std::move(track));
    }
    a->states.push_back(std::move(st));
  }
  using K = eng::Condition::Kind;
  a->transitions.push_back({"", "S24", {{K::Greater, "speed", 10.0f}}, std::nullopt, 0.1f});
  a->transitions.push_back({"", "S23", {{K::IsTrue, "b9"}}, std::nullopt, 0.1f});
  for (int s = 1; s < kStates; ++s) {
    const std::string name = numbered("S", s);
    // With s % 9 only b0 to b8 are used here, and one bool gates several states: b3 gates S3, S12
    // and S21. All need speed below 1, which its default of 0 meets.
    a->transitions.push_back({"S0", name, {{K::IsTrue, numbered("b", s % 9)}, {K::Less, "speed", 1.0f}}, std::nullopt, 0.1f});
    a->transitions.push_back({name, "S0", {}, 1.0f, 0.2f});
  }
  a->transitions.push_back({"S0", "S1", {{K::Trigger, "kick"}}, std::nullopt, 0.1f});
  return a;
}

struct Fight {
  eng::Engine engine;
  eng::Animator* a = nullptr;
  eng::Animator* b = nullptr;

  Fight() {
    const auto asset = fight_sized_asset();
    // The lambda captures the local asset by reference, so the scene must be built before this
    // constructor returns; load_now below does that and fills a and b.
    engine.register_scene(0, "Bench", [&](eng::Scene& s) {
      for (eng::Animator** slot : {&a, &b}) {
        auto& robot = s.create(slot == &a ? "Robo_A" : "Robo_B");
        // The children carry the same names as the pose tracks, P0 to P14.
        for (int p = 0; p < kParts; ++p) s.create(numbered("P", p), &robot);
        *slot = &robot.add<eng::Animator>();
        (*slot)->set_asset(asset);
      }
    });
    engine.load_now(0);
  }
};

void BM_TwoAnimatorsIdle(benchmark::State& state) {
  Fight f;
  for (auto _ : state) {
    f.a->advance(1.0f / 60.0f);
    f.b->advance(1.0f / 60.0f);
  }
}
BENCHMARK(BM_TwoAnimatorsIdle);

// Attacks back to back: a trigger fires a transition and a blend every clip.
void BM_TwoAnimatorsAttacking(benchmark::State& state) {
  Fight f;
  const int idle = eng::Animator::hash("Base Layer.S0");
  for (auto _ : state) {
    if (f.a->current_state_hash() == idle) f.a->set_trigger("kick");
    // Unlike the kick trigger, a bool is a level: it is rewritten each iteration and drops to
    // false once the robot is out of S0.
    f.b->set_bool("b3", f.b->current_state_hash() == idle);
    f.a->advance(1.0f / 60.0f);
    f.b->advance(1.0f / 60.0f);
  }
}
BENCHMARK(BM_TwoAnimatorsAttacking);

}  // namespace
