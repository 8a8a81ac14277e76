#pragma once
// A fight scene of the game's build order with both robots' controllers swapped for
// one that goes into any named state on request, so a test puts each robot exactly
// where it wants it and runs the round controller's hooks one at a time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/console.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/scenes/builders.h"
#include "tests/support/fixture.h"

namespace test {

/// Every state of `states`; the trigger "go <state>" enters it from anywhere. The
/// parameters the round controller sets are there too.
inline std::shared_ptr<const eng::ControllerAsset> any_state_controller(std::initializer_list<const char*> states,
                                                                        std::initializer_list<const char*> bools,
                                                                        std::initializer_list<const char*> floats) {
  auto a = std::make_shared<eng::ControllerAsset>();
  a->default_state = *states.begin();
  for (const char* s : states) {
    a->states.push_back({s, 1.0f, true, {}, {}});
    const std::string go = std::string("go ") + s;
    a->params.push_back({go, eng::ParamKind::Trigger, 0.0f});
    a->transitions.push_back({"", s, {{eng::Condition::Kind::Trigger, go, 0.0f}}, {}, 0.0f});
  }
  for (const char* b : bools) a->params.push_back({b, eng::ParamKind::Bool, 0.0f});
  for (const char* f : floats) a->params.push_back({f, eng::ParamKind::Float, 100.0f});
  return a;
}

/// Runs console commands, each with the one answer it must give.
inline void expect_answers(eng::Engine& engine, std::initializer_list<std::pair<const char*, const char*>> script) {
  app::Console console(engine);
  for (const auto& [command, answer] : script) EXPECT_EQ(console.run(command), answer) << command;
}

/// The fight scene's builder under every scene number from 0 to 13, so a test can
/// open a fight where the game has none.
inline std::unique_ptr<eng::Engine> fights_everywhere() {
  auto e = std::make_unique<eng::Engine>();
  for (int n = 0; n <= 13; ++n) e->register_scene(n, "Fight" + std::to_string(n), game::scenes::build_fight);
  return e;
}

class FightScene : public ::testing::Test {
 protected:
  /// Opens fight scene `n` and runs its first frame (every start-up) without a physics step.
  void open(int n) {
    engine = game_engine();
    engine->load_now(n);
    scene = engine->scene();
    sm = scene->find_component<game::scriptManager>();
    robot_A = scene->find("Robo_A");
    robot_B = scene->find("Robo_B");
    anim_A = robot_A->get<eng::Animator>();
    anim_B = robot_B->get<eng::Animator>();
    anim_A->set_asset(any_state_controller(
        {"ReadyIdle_A", "SuperKick", "flipkick", "R_punch", "LegSweep_A", "JabCross", "comboPunch_A", "Kick1",
         "Kick2", "WalkFwd_A"},
        {"punchR", "Kick1", "FlipKick_A", "LegSweep_A", "JabCross", "isDead_A", "isDead_B"}, {"health_A"}));
    anim_B->set_asset(any_state_controller({"ReadyIdle", "dizzy_Idle", "LegSweep_B", "R_punch_B", "Kick_B",
                                            "WalkFwd_B", "WalkBwd_B", "superInvertedKick_B", "bodyHit"},
                                           {"isDead_A"}, {"health", "distance"}));
    run_frames(*engine, 1, 0.0);
    engine->log().drain();  // start-up lines (the music's "My Audio Source") are not the test's
    game::lookatMe_B::health_B = 100.0f;
  }

  /// Puts the robots in these states (short names) at once.
  void put(const char* state_A, const char* state_B) {
    anim_A->set_trigger(std::string("go ") + state_A);
    anim_B->set_trigger(std::string("go ") + state_B);
    anim_A->advance(0.0f);
    anim_B->advance(0.0f);
  }

  /// Robot A at the origin, robot B `d` ahead of it along z.
  void place(float d) {
    robot_A->set_position({0.0f, 0.0f, 0.0f});
    robot_B->set_position({0.0f, 0.0f, d});
  }

  /// One physics step of the round controller alone.
  void step() { engine->as_physics_step([this] { sm->on_physics_step(); }); }

  /// One frame of the round controller alone, `ft` seconds long.
  void frame(float ft = 1.0f / 60.0f) { engine->as_frame(ft, [this] { sm->on_frame(); }); }

  bool shown(const char* name) const { return scene->find_any(name)->active(); }
  int pref(const char* key) const { return engine->prefs().get_int(key); }
  void set_pref(const char* key, int v) { engine->prefs().set_int(key, v); }

  std::unique_ptr<eng::Engine> engine;
  eng::Scene* scene = nullptr;
  game::scriptManager* sm = nullptr;
  eng::GameObject* robot_A = nullptr;
  eng::GameObject* robot_B = nullptr;
  eng::Animator* anim_A = nullptr;
  eng::Animator* anim_B = nullptr;
};

}  // namespace test
