// Every blow of both robots lands through real contacts at the distances where the
// fight offers it: the robots' own rigs, controllers and limb volumes, the round
// controller deriving the attack flags from the animation states, and the hit
// receivers scoring what the volumes meet. Nothing here sets a health.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/robot_rig.h"
#include "game/hits/damage_B.h"
#include "game/hits/hit_components.h"
#include "game/show/UnscoredContact.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::lookatMe_B;
using game::scriptManager;
using Handler = void (scriptManager::*)();

constexpr glm::vec3 kMarkA{-2.0f, 0.0f, -2.5f};

// Both robots as the fight scene builds them, the round controller, and nothing
// that would walk robot B in or let it pick its own attacks.
class Ring {
 public:
  explicit Ring(int scene_no = 3) {
    game::LevelManager::ActiveSceneNo = scene_no;
    engine_ = std::make_unique<eng::Engine>();
    engine_->register_scene(scene_no, "Ring", [this, scene_no](eng::Scene& s) {
      s.create("Main Camera").add<eng::Camera>();
      namespace a = game::assets;
      robot_A = a::build_robot(s, {"Robo_A", "Robo_ACol", "Realroobot", &a::player_look(), a::robot_A_volumes(),
                                   a::robot_A_controller()})
                    .root;
      robot_B = a::build_robot(s, {"Robo_B", "Robo_BCol", "Model", &a::opponent_look(a::opponent_for_scene(scene_no)),
                                   a::robot_B_volumes(), a::robot_B_controller()})
                    .root;
      game::add_hit_components(*robot_A, *robot_B);
      sm = &s.create("scriptManager").add<scriptManager>();
    });
    engine_->load_now(scene_no);
    engine_->frame(test::kFrame);
    sm->Attack_Delay_B = sm->Delay_Punch_B = 1e9f;  // robot B attacks only when a case says so
  }

  /// Robot A on its mark, robot B `d` ahead of it, both idle and facing.
  void place(float d) {
    robot_A->set_position(kMarkA);
    robot_B->set_position(kMarkA + glm::vec3(0.0f, 0.0f, d));
    frames(6);
  }
  void frames(int n) { test::run_frames(*engine_, n); }
  void game_seconds(double s) { test::run_game_seconds(*engine_, s); }
  eng::PrefStore& prefs() { return engine_->prefs(); }

  eng::GameObject* robot_A = nullptr;
  eng::GameObject* robot_B = nullptr;
  scriptManager* sm = nullptr;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

// What one press of robot A's move at distance `d` costs robot B.
float blow_of_A(Ring& ring, Handler down, Handler up, float d, bool power = false) {
  ring.place(d);
  lookatMe_B::health_B = 100.0f;
  if (power) ring.sm->PowerButtonDown();
  (ring.sm->*down)();
  ring.game_seconds(0.2);
  if (up) (ring.sm->*up)();
  if (power) ring.sm->PowerButtonUp();
  ring.game_seconds(2.5);
  return 100.0f - lookatMe_B::health_B;
}

// What one attack routine of robot B at distance `d` costs robot A.
float blow_of_B(Ring& ring, const char* routine, float d) {
  ring.place(d);
  scriptManager::health_A = 100.0f;
  game::scriptManager_test_access::start_attack_B(*ring.sm, routine);
  ring.game_seconds(2.5);
  return 100.0f - scriptManager::health_A;
}

// The health lost is a whole number of entries, at least one and at most `most`.
bool landed(float lost, float per_entry, int most) {
  const float entries = lost / per_entry;
  return entries >= 1.0f && entries <= static_cast<float>(most) && entries == std::floor(entries);
}

std::vector<float> across(float lo, float hi) {
  std::vector<float> ds;
  for (float d = lo; d < hi - 1e-4f; d += 0.1f) ds.push_back(d);
  ds.push_back(hi);
  return ds;
}

// Robot A's ordinary blows are offered at every distance; they must land wherever
// robot B stands idle in front of it (its walks keep it 2.9 to 3.6 away; robot A's
// own forward step may bring it to 2.6), in every opponent's rounds. The jab cross is
// offered from 3 up to, not including, 3.5. A plain kick may land with the foot and
// the shin both, which costs twice.
struct BlowA {
  const char* move;
  Handler down, up;
  bool power;
  float lo, hi;
  game::BlowOnB blow;  // its damage for one entry, by the round's tier
  int most_entries;
};

const BlowA kBlowsA[] = {
    {"plain punch", &scriptManager::OnRightPunch, &scriptManager::OnRightPunchUp, false, 2.6f,
     game::assets::kWalkInAbove, game::BlowOnB::Punch, 1},
    {"power punch", &scriptManager::OnRightPunch, &scriptManager::OnRightPunchUp, true, 2.6f,
     game::assets::kWalkInAbove, game::BlowOnB::PowerPunch, 1},
    {"plain kick", &scriptManager::KickDown, &scriptManager::KickUp, false, 2.6f, game::assets::kWalkInAbove,
     game::BlowOnB::Kick, 2},
    {"power kick", &scriptManager::KickDown, &scriptManager::KickUp, true, 2.6f, game::assets::kWalkInAbove,
     game::BlowOnB::PowerKick, 1},
    {"jab cross", &scriptManager::JabCrossDown, &scriptManager::JabCrossUp, false, 3.0f, 3.49f,
     game::BlowOnB::JabCross, 1},
};

TEST(Reach, RobotABlowsLandOnceWhereverTheyAreOffered) {
  for (int scene : {3, 6, 10})
    for (const BlowA& b : kBlowsA) {
      Ring ring(scene);
      for (float d : across(b.lo, b.hi)) {
        ring.prefs().set_int("SuperPunches", 5);
        ring.prefs().set_int("SuperKicks", 5);
        const float lost = blow_of_A(ring, b.down, b.up, d, b.power);
        EXPECT_TRUE(landed(lost, game::damage_to_B(b.blow, scene), b.most_entries))
            << b.move << " at " << d << " in scene " << scene << " cost " << lost;
      }
    }
}

// The surprise uppercut costs robot B nothing, but its glove must go in wherever robot
// B stands idle, once a throw, or the player sees a punch at the air.
TEST(Reach, TheUppercutMeetsRobotBOnceWhereverItStandsIdleAndCostsNothing) {
  Ring ring;
  const auto& touches = ring.robot_B->add<game::UnscoredContact>();
  int before = 0;
  for (float d : across(2.6f, 3.6f)) {
    const float lost = blow_of_A(ring, &scriptManager::OnSuperCutPunch_ADown, &scriptManager::OnSuperCutPunch_AUp, d);
    EXPECT_EQ(lost, 0.0f) << "at " << d;
    EXPECT_EQ(touches.count(), before + 1) << "at " << d;
    before = touches.count();
  }
}

// The special moves put both robots on their own marks first, wherever they were.
TEST(Reach, SpecialMovesLandFromTheirMarks) {
  struct Special {
    const char* move;
    Handler down, up;
    float damage;
  };
  const Special kSpecials[] = {
      {"flip kick", &scriptManager::flipKickDown, &scriptManager::flipKickUp, 20},
      {"leg sweep", &scriptManager::LegSweepDown, &scriptManager::LegSweepUp, 10},
  };
  for (const Special& s : kSpecials)
    for (float d : {3.0f, 4.1f, 6.0f}) {
      Ring ring;
      EXPECT_FLOAT_EQ(blow_of_A(ring, s.down, s.up, d), s.damage) << s.move << " pressed at " << d;
    }
}

TEST(Reach, LastKickEndsTheFight) {
  Ring ring;
  ring.place(3.2f);
  lookatMe_B::health_B = 15.0f;
  ring.sm->SuperKickDown();
  ring.game_seconds(2.0);  // the contact comes in slow motion, the end 0.5 s later
  EXPECT_EQ(lookatMe_B::health_B, 0.0f);
}

// Robot B punches at 2.9 to 3.3 and attacks with its legs at 3.3 to 4.1, but the
// leg attack first moves robot A onto its leg-attack mark, which in the ring brings
// it to about 1.4 to 1.8; so the leg attacks land from 1.4 out, with one foot or,
// close in, both. Robot B's right punch is seen twice: by robot A's receiver and by
// its right hand on robot A's body.
TEST(Reach, RobotBBlowsLandWhereTheFightStartsThem) {
  struct BlowB {
    const char* routine;
    float lo, hi;
    float damage;  // for one entry
    int most_entries;
  };
  const BlowB kBlowsB[] = {
      {"R_Punchh_B", 2.9f, 3.3f, 6, 1},
      {"superInvertedKick_B", 2.9f, 3.3f, 5, 1},
      {"LegSweep_B", 1.4f, 4.1f, 5, 2},
      {"Kick_BB", 1.4f, 4.1f, 5, 2},
  };
  // In each opponent's rounds: a look may change how robot B is drawn, not its reach.
  for (int scene : {3, 6, 10})
    for (const BlowB& b : kBlowsB) {
      Ring ring(scene);
      for (float d : across(b.lo, b.hi)) {
        const float lost = blow_of_B(ring, b.routine, d);
        EXPECT_TRUE(landed(lost, b.damage, b.most_entries))
            << b.routine << " at " << d << " in scene " << scene << " cost " << lost;
      }
    }
}

// Where robot B's volume `name` is in robot B's own axes.
glm::vec3 on_robot_B(const Ring& ring, const char* name) {
  const eng::GameObject* v = ring.robot_B->descendant(name);
  return glm::inverse(ring.robot_B->rotation()) * (v->position() - ring.robot_B->position());
}

// The look table grows SW and Mirage as drawn; their limb volumes keep the place an
// Optimus's have on robot B, in the guard and all through a punch and a leg sweep.
TEST(Reach, EveryLookOfRobotBReachesAsFar) {
  const char* const kVolumes[] = {"BRHC", "BRFC", "BLFC", "BHC"};
  const char* const kRoutines[] = {"R_Punchh_B", "LegSweep_B"};
  struct Look {
    int scene;
    std::vector<glm::vec3> volumes;  // every volume, at idle, then every 0.1 s of each routine
    float drawn_hand;                // the drawn glove's height above the floor at idle
  };
  std::vector<Look> looks;
  for (int scene : {3, 6, 10}) {
    Ring ring(scene);
    ring.place(3.1f);
    Look look{scene, {}, ring.robot_B->descendant("Hand_R")->position().y - ring.robot_B->position().y};
    auto sample = [&] {
      for (const char* v : kVolumes) look.volumes.push_back(on_robot_B(ring, v));
    };
    sample();
    std::printf("  scene %d: BRHC %.3f above the floor at idle, the drawn glove %.3f\n", scene,
                look.volumes[0].y, look.drawn_hand);
    for (const char* routine : kRoutines) {
      ring.place(3.1f);
      game::scriptManager_test_access::start_attack_B(*ring.sm, routine);
      for (int i = 0; i < 15; ++i) {
        ring.frames(6);
        sample();
      }
    }
    looks.push_back(std::move(look));
  }
  const Look& optimus = looks[0];
  for (const Look& l : looks) {
    ASSERT_EQ(l.volumes.size(), optimus.volumes.size());
    for (std::size_t i = 0; i < l.volumes.size(); ++i)
      EXPECT_LT(glm::distance(l.volumes[i], optimus.volumes[i]), 1e-4f)
          << kVolumes[i % 4] << " in scene " << l.scene << ", sample " << i / 4;
  }
  // What is drawn still follows the look: SW shorter, Mirage taller.
  EXPECT_LT(looks[1].drawn_hand, optimus.drawn_hand);
  EXPECT_GT(looks[2].drawn_hand, optimus.drawn_hand);
}

}  // namespace
