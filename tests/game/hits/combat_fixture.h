#pragma once
// A bare ring for the combat suites: the round controller with its fight loop
// switched off (so the fight state stays as a case sets it), both robots with flat
// controllers that hold every parameter the fight sets, their receivers, the
// buttons and effects the handlers touch, and one loose volume per limb tag, to
// hand to a receiver as if that limb had touched it.

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookAt.h"
#include "game/hits/lookatMe_B.h"
#include "game/menus/LevelManager.h"
#include "tests/support/fixture.h"

namespace game {
// Lets the suites start robot B's attack routines without the fight loop's timing.
struct scriptManager_test_access {
  static void start_attack_B(scriptManager& sm, const char* name) { sm.start_attack_B(name); }
};
}  // namespace game

namespace test {

/// Runs frames until `seconds` of game time have passed.
inline void run_game_seconds(eng::Engine& e, double seconds) {
  const double end = e.clock().game_clock() + seconds;
  while (e.clock().game_clock() + 1e-6 < end) e.frame(kFrame);
}

/// The round controller with its loop switched off.
class HandlersOnly : public game::scriptManager {
 public:
  void on_physics_step() override {}
  void on_frame() override {}
};

inline std::shared_ptr<const eng::ControllerAsset> flat_controller(const std::string& state,
                                                                   std::vector<eng::ParamDef> params) {
  auto asset = std::make_shared<eng::ControllerAsset>();
  asset->default_state = state;
  asset->states.push_back({state, 1.0f, true, {}, {}});
  asset->params = std::move(params);
  return asset;
}

inline std::vector<eng::ParamDef> flags(std::initializer_list<const char*> bools,
                                        std::initializer_list<const char*> triggers = {}) {
  std::vector<eng::ParamDef> out;
  for (const char* b : bools) out.push_back({b, eng::ParamKind::Bool, 0.0f});
  for (const char* t : triggers) out.push_back({t, eng::ParamKind::Trigger, 0.0f});
  return out;
}

struct CombatScene {
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* robo_a = nullptr;
  eng::GameObject* robo_b = nullptr;
  eng::GameObject* camera = nullptr;
  eng::Animator* anim_a = nullptr;
  eng::Animator* anim_b = nullptr;
  HandlersOnly* sm = nullptr;
  game::lookAt* look_a = nullptr;
  game::lookatMe_B* look_b = nullptr;
  eng::ParticleEffect* fire = nullptr;
  eng::ParticleEffect* fire2 = nullptr;
  eng::ParticleEffect* fire_fk = nullptr;
  eng::Button* super_kick = nullptr;
  std::map<std::string, eng::Volume*> limbs;

  /// Opens the ring as scene `scene_no` and runs its first frame.
  explicit CombatScene(int scene_no = 3, std::uint64_t seed = 1) {
    game::LevelManager::ActiveSceneNo = scene_no;
    eng::EngineConfig config;
    config.seed = seed;
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->register_scene(scene_no, "Ring", [this](eng::Scene& s) { build(s); });
    engine->load_now(scene_no);
    engine->frame(kFrame);
    // What the controller's own set-up finds; set here too so the handlers' cases
    // need nothing else of it.
    sm->Robo_A = robo_a;
    sm->Robo_B = robo_b;
    sm->Anim_A = anim_a;
    sm->Anim_B = anim_b;
    sm->comboFire = fire;
    sm->comboFire2 = fire2;
    sm->comboFireFK = fire_fk;
    sm->superKick = super_kick;
  }

  eng::Volume& limb(const std::string& tag) { return *limbs.at(tag); }
  eng::PrefStore& prefs() { return engine->prefs(); }
  eng::Log& log() { return engine->log(); }
  void frames(int n) { run_frames(*engine, n); }
  /// Runs frames until `seconds` of game time have passed.
  void game_seconds(double seconds) { run_game_seconds(*engine, seconds); }

 private:
  void build(eng::Scene& s) {
    camera = &s.create("Main Camera");
    camera->add<eng::Camera>();
    camera->local_position = {0.0f, 3.0f, -10.0f};
    robo_a = &s.create("Robo_A");
    robo_a->tag = "Robo_ACol";
    anim_a = &robo_a->add<eng::Animator>();
    anim_a->set_asset(flat_controller(
        "ReadyIdle_A", flags({"punchR", "ComboPunch", "Kick1", "Kick2", "JabCross", "FlipKick_A", "LegSweep_A",
                              "SurpriseUpperCut_A", "walk_fwd", "walk_bwd", "R_PunchReceive_A", "KickReceive_A",
                              "superKickInvertedReceive_A"},
                             {"kick", "LegSweepReceive_A"})));
    look_a = &robo_a->add<game::lookAt>();
    robo_b = &s.create("Robo_B");
    robo_b->tag = "Robo_BCol";
    anim_b = &robo_b->add<eng::Animator>();
    anim_b->set_asset(flat_controller(
        "ReadyIdle", flags({"LegSweep_B", "Kick_B", "R_Punch_B", "superInvertedKick_B", "R_PunchReceive",
                            "R_SmashReceive", "ComboPunchReceive_B"},
                           {"bodyHit", "JabCrossReceive_B", "uppercut", "LegSweepReceive_B", "KickReceive2"})));
    look_b = &robo_b->add<game::lookatMe_B>();
    sm = &s.create("GameManager").add<HandlersOnly>();
    fire = &s.create("WildFire").add<eng::ParticleEffect>();
    fire2 = &s.create("WildFire 1").add<eng::ParticleEffect>();
    fire_fk = &s.create("WildFire FK").add<eng::ParticleEffect>();
    eng::GameObject& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    s.create("R_punch", &canvas).add<eng::Button>();
    s.create("Kick", &canvas).add<eng::Button>();
    super_kick = &s.create("superKick", &canvas).add<eng::Button>();
    for (const char* tag : {"ARHC", "ARFC", "ALFC", "ARLC", "ABC", "BRHC", "BRFC", "BLFC", "BHC ", "other"}) {
      eng::GameObject& o = s.create(std::string("limb ") + tag);
      o.tag = tag;
      o.local_position = {100.0f, 0.0f, 0.0f};  // far from everything: contacts come only by hand
      limbs[tag] = &o.add<eng::Volume>();
    }
  }
};

}  // namespace test
