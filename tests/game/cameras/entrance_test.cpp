// The entrance pieces: the arc about the origin, the door's tags and ray, the jump's
// two halves and the landing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "game/cameras/MidObjScript.h"
#include "game/cameras/RayCastOnDoor.h"
#include "game/cameras/arc.h"
#include "game/cameras/jump_script.h"
#include "game/cameras/plane_Script.h"
#include "game/cameras/promocol_Script.h"
#include "game/cameras/robot_walk.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::arc_about_origin;

// Checks the entrance in small pieces, from the arc's arithmetic up to the scripts that use it.
// The Door and Jump fixtures build just the objects a script points to and run one frame for
// start-up. Most tests then call the trigger handlers directly, so a case doesn't depend on bodies
// meeting, and run frames where movement over time is the point. The scripts pass state on through
// static flags: the jump sets jump_true, the apex exchanges it for decend, and the landing sets
// isLanded.
void expect_near(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Arc, TurnsByItsShareOfTheAngleAndGrowsLinearly) {
  const float s45 = std::sqrt(0.5f);
  // The ends are 90 degrees apart, so half the way is 45 degrees at the unchanged length 8: y and
  // -z are both about 5.66.
  expect_near(arc_about_origin({0, 0, -8}, {0, 8, 0}, 0.5f), {0, 8 * s45, -8 * s45});
  // The length goes from 2 to 4 in step with the angle, so it is 3 at the half.
  expect_near(arc_about_origin({0, 0, -2}, {0, 4, 0}, 0.5f), {0, 3 * s45, -3 * s45});
  // A third of 90 degrees is 30: x is 3 cos 30 and z is 3 sin 30, which is 1.5.
  expect_near(arc_about_origin({3, 0, 0}, {0, 0, 3}, 1.0f / 3.0f), {3 * std::cos(glm::radians(30.0f)), 0, 1.5f});
}

// The last stretch of a jump closes angles far below a degree: each still turns by its share.
TEST(Arc, SmallAnglesTurnByTheirShareToo) {
  for (float degrees : {0.01f, 0.05f, 1.0f}) {
    SCOPED_TRACE(degrees);
    const float e = glm::radians(degrees);
    const glm::vec3 got = arc_about_origin({0, 0, -8}, {8 * std::sin(e), 0, -8 * std::cos(e)}, 0.5f);
    // Dividing by the whole angle makes the tolerance relative, so an arc that didn't turn at all
    // would fail at 0.01 degrees as clearly as at 1.
    EXPECT_NEAR(std::atan2(got.x, -got.z) / e, 0.5f, 1e-3f);
    EXPECT_NEAR(glm::length(got), 8.0f, 1e-4f);
  }
}

TEST(Arc, ClampsItsShareToNoughtToOne) {
  expect_near(arc_about_origin({0, 0, -2}, {0, 4, 0}, 2.0f), {0, 4, 0});
  expect_near(arc_about_origin({0, 0, -2}, {0, 4, 0}, -1.0f), {0, 0, -2});
}

TEST(Arc, OppositeEndsGoOverTheTopAndAnEndAtTheOriginGoesStraight) {
  // Ends in opposite directions share no single plane with the origin, so the arc needs a rule to
  // choose one: it goes through up.
  const glm::vec3 mid = arc_about_origin({0, 0, -5}, {0, 0, 5}, 0.5f);
  expect_near(mid, {0, 5, 0});
  // A start at the origin has no direction to turn from, so the point moves on the straight line:
  // a quarter of 4 is 1.
  expect_near(arc_about_origin({0, 0, 0}, {0, 4, 0}, 0.25f), {0, 1, 0});
}

TEST(Arc, PulledByAShareEachFrameItNearsButNeverArrives) {
  glm::vec3 p{0, 0, -8};
  const glm::vec3 apex{0, 8, 0};
  // Each step leaves 59/60 of the angle. After 600 steps about 0.00004 of the 90 degrees remains,
  // some 0.0005 units at radius 8: inside the limit below, yet not zero.
  for (int i = 0; i < 600; ++i) p = arc_about_origin(p, apex, 1.0f / 60.0f);
  EXPECT_NE(p, apex);
  EXPECT_LT(glm::distance(p, apex), 0.01f);
  EXPECT_NEAR(glm::length(p), 8.0f, 1e-3f) << "two ends as far from the origin keep to the circle";
}

// Gives an animator the flags a script will set, so that a test can read them back.
std::shared_ptr<const eng::ControllerAsset> flags_asset(std::initializer_list<const char*> bools,
                                                        std::initializer_list<const char*> triggers = {}) {
  return test::flat_controller("Stand", test::flags(bools, triggers));
}

// The door entrance: the door's trigger with its marks, and one robot per tag.
struct Door {
  std::unique_ptr<eng::Engine> engine;
  // Owned by the scene, so it is good for as long as the engine keeps that scene.
  game::RayCastOnDoor* door = nullptr;

  Door() {
    engine = test::engine_with_scene([&](eng::Scene& s) {
      auto& trigger = s.create("DoorTrigger");
      // The ray starts here and runs along -z, so a robot at height 1 and x 0 stands in its way.
      trigger.local_position = {0, 1, 0};
      trigger.add<eng::Volume>().radius = 0.2f;
      door = &trigger.add<game::RayCastOnDoor>();
      // Makes a named object at a place and returns its address; the scene owns it, so the pointer
      // outlives the lambda's call.
      auto mark = [&](const char* name, glm::vec3 at) {
        auto& m = s.create(name);
        m.local_position = at;
        return &m;
      };
      door->OptimusPt = mark("OptimusPt", {-2, 0, 3});
      door->SWPt = mark("SWPt", {-4, 0, 2});
      door->MiragePt = mark("MiragePt", {1, 0, 4});
      door->BublePt = mark("BublePt", {0, 0, -2});
      door->Door = mark("Door", {0, 0, 0});
      door->UpperGate = mark("UpperGate", {0, 4, 0});
      door->UpperGate->add<eng::Animator>().set_asset(flags_asset({"OP"}));
      // An object apart from the robot tagged A below: it is the one start-up hides and B's
      // arrival shows.
      door->Robo_A = mark("Robo_A", {});
      door->mypart = mark("mypart", {});
      for (const char* tag : {"A", "B", "C", "D"}) {
        auto& robot = s.create(std::string("Robot") + tag);
        robot.tag = tag;
        robot.local_position = {30, 0, 30};  // out of the way until a case brings it
        robot.add<eng::Volume>();
        robot.add<eng::Animator>().set_asset(flags_asset({"OP"}));
      }
    });
    // The start-up frame, after which Robo_A and mypart are hidden.
    engine->frame(test::kFrame);
  }
  eng::GameObject& robot(const char* tag) const { return *engine->scene()->find_with_tag(tag); }
  eng::Volume& volume(const char* tag) const { return *robot(tag).get<eng::Volume>(); }
  bool op(const char* tag) const { return robot(tag).get<eng::Animator>()->get_bool("OP"); }
  // Uses find_any because the objects asked about may be hidden.
  bool shown(const char* name) const { return engine->scene()->find_any(name)->shown(); }
};

TEST(DoorEntrance, StartsWithRobotAAndItsPartHidden) {
  Door d;
  EXPECT_FALSE(d.shown("Robo_A"));
  EXPECT_FALSE(d.shown("mypart"));
  EXPECT_FALSE(game::RayCastOnDoor::AretheyIn);
}

TEST(DoorEntrance, EachTagHasItsOwnArrival) {
  Door d;
  const glm::quat turned = eng::yaw_rotation(150.0f);

  // The handlers are called by hand while the robots stand far off, so a new position can come
  // from the script alone.
  d.door->on_trigger_enter(d.volume("B"));
  EXPECT_TRUE(d.shown("Robo_A"));
  EXPECT_TRUE(d.shown("mypart"));
  EXPECT_FALSE(d.op("B")) << "B is put on its mark as it leaves";
  d.door->on_trigger_exit(d.volume("B"));
  EXPECT_EQ(d.robot("B").local_position, glm::vec3(-2, 0, 3));
  // Two unit quaternions of the same turn have a dot product of 1.
  EXPECT_NEAR(glm::dot(d.robot("B").local_rotation, turned), 1.0f, 1e-6f);
  EXPECT_TRUE(d.op("B"));

  // C and D are placed, turned and flagged on entering; B gets all that on leaving, and its
  // entering brings out Robo_A.
  for (auto [tag, mark] : {std::pair{"C", glm::vec3(-4, 0, 2)}, std::pair{"D", glm::vec3(1, 0, 4)}}) {
    d.door->on_trigger_enter(d.volume(tag));
    EXPECT_EQ(d.robot(tag).local_position, mark) << tag;
    EXPECT_NEAR(glm::dot(d.robot(tag).local_rotation, turned), 1.0f, 1e-6f) << tag;
    EXPECT_TRUE(d.op(tag)) << tag;
    d.door->on_trigger_exit(d.volume(tag));
    EXPECT_EQ(d.robot(tag).local_position, mark) << "leaving changes nothing for " << tag;
  }
  // None of the three arrivals means that they are in, nor asks for a scene; the flag is left to
  // A.
  EXPECT_FALSE(game::RayCastOnDoor::AretheyIn);
  EXPECT_EQ(d.engine->pending_load(), std::nullopt);
}

TEST(DoorEntrance, RobotAShutsTheDoorAndLeavesAFifthOfASecondLater) {
  Door d;
  // A turn of its own, different from the 150 degrees the others get, so that an unwanted turn
  // would show.
  d.robot("A").local_rotation = eng::yaw_rotation(20.0f);
  d.door->on_trigger_enter(d.volume("A"));
  EXPECT_TRUE(game::RayCastOnDoor::AretheyIn);
  EXPECT_EQ(d.robot("A").local_position, glm::vec3(0, 0, -2));
  EXPECT_NEAR(glm::dot(d.robot("A").local_rotation, eng::yaw_rotation(20.0f)), 1.0f, 1e-6f) << "not turned";
  EXPECT_TRUE(d.op("A"));
  EXPECT_TRUE(d.engine->scene()->find("UpperGate")->get<eng::Animator>()->get_bool("OP"));

  const glm::vec3 gate = d.engine->scene()->find("UpperGate")->position();
  // Half of the 0.2 s wait: the gate is already on its way but the end is not yet logged.
  d.engine->frame(0.1);
  EXPECT_LT(d.engine->scene()->find("UpperGate")->position().y, gate.y) << "the gate moves while they are in";
  EXPECT_FALSE(d.engine->log().contains("Yess finish"));
  // Makes 0.21 s in all, just past the wait.
  d.engine->frame(0.11);
  EXPECT_TRUE(d.engine->log().contains("Yess finish"));
  // Shutting takes the door to the negative side of x, while the ray's sliding takes it to the
  // positive side.
  EXPECT_NEAR(d.engine->scene()->find("Door")->position().x, -3.0f, 1e-5f);
}

TEST(DoorEntrance, TheRaySlidesTheDoorForBCAndDButNotForA) {
  for (const char* tag : {"B", "C", "D", "A"}) {
    // A new door for each tag, because the slide adds up from frame to frame.
    Door d;
    d.robot(tag).local_position = {0, 1, -6};  // 6 units down the ray
    test::run_frames(*d.engine, 30);
    const float slid = d.engine->scene()->find("Door")->position().x;
    const bool opens = std::string(tag) != "A";
    // The door moves 1.3 units a second for as long as the ray meets the robot, so thirty frames
    // of a sixtieth would make 0.65.
    EXPECT_NEAR(slid, opens ? 1.3f * 30.0f * test::kFrame : 0.0f, 1e-4f) << tag;
    EXPECT_EQ(d.engine->log().contains(tag), opens) << tag;
  }
}

TEST(DoorEntrance, TheRayReachesTenUnits) {
  Door d;
  // The volume has a radius of 0.5, and its surface is what counts: 10.5 is out of reach, while
  // the 9.9 of the second place is within it.
  d.robot("B").local_position = {0, 1, -11.0f};  // its surface at 10.5
  test::run_frames(*d.engine, 10);
  EXPECT_EQ(d.engine->scene()->find("Door")->position().x, 0.0f);
  d.robot("B").local_position = {0, 1, -10.4f};
  test::run_frames(*d.engine, 10);
  EXPECT_GT(d.engine->scene()->find("Door")->position().x, 0.0f);
}

TEST(DoorEntrance, SkipLoadsTheNextScene) {
  auto engine = std::make_unique<eng::Engine>();
  engine->register_scene(2, "Entrance", [](eng::Scene& s) { s.create("Door").add<game::RayCastOnDoor>(); });
  engine->register_scene(3, "Round1", [](eng::Scene&) {});
  engine->load_now(2);
  // Called before any frame has run and with no marks set; the frame below carries out the load.
  engine->scene()->find_component<game::RayCastOnDoor>()->SkipBtn();
  engine->frame(test::kFrame);
  EXPECT_EQ(engine->active_scene_number(), 3);
}

// The jump-and-land entrance's three triggers, driven by hand.
struct Jump {
  std::unique_ptr<eng::Engine> engine;
  game::jump_script* jump = nullptr;
  game::MidObjScript* apex = nullptr;
  game::plane_Script* plane = nullptr;
  eng::GameObject* robot = nullptr;

  Jump() {
    engine = test::engine_with_scene([&](eng::Scene& s) {
      robot = &s.create("RobotA");
      robot->tag = "Robo_Col";
      // As far from the origin as the apex at height 8, so the rise keeps to a circle of radius 8.
      // The landing point is 3 away, so the fall draws in.
      robot->local_position = {0, 0, -8};
      robot->add<eng::Volume>();
      auto& anim = robot->add<eng::Animator>();
      anim.set_asset(flags_asset({}, {"jumpEnter"}));
      // Has a volume but not the robot's tag, to show which triggers look at the tag.
      auto& other = s.create("Stranger");
      other.tag = "Untagged";
      other.add<eng::Volume>();
      auto& mid = s.create("Apex");
      mid.local_position = {0, 8, 0};
      auto& land = s.create("LandingPoint");
      land.local_position = {0, 0, 3};
      // Shared by two scripts: hidden at start-up, shown by the jump and hidden again by the
      // landing.
      auto& rp = s.create("RP");
      jump = &s.create("JumpTrigger").add<game::jump_script>();
      jump->RP = &rp;
      jump->anim_Robo = &anim;
      jump->Robo = robot;
      jump->mid_Obj = &mid;
      apex = &s.create("ApexTrigger").add<game::MidObjScript>();
      apex->Robo = robot;
      apex->landing_ponit = &land;
      plane = &s.create("LandingPlane").add<game::plane_Script>();
      plane->RP = &rp;
      plane->land_obj = &land;
    });
    // Start-up has to run before a test moves anything, as the plane notes the landing point then.
    engine->frame(test::kFrame);
  }
  eng::Volume& volume(const char* name) const { return *engine->scene()->find(name)->get<eng::Volume>(); }
  bool rp_shown() const { return engine->scene()->find_any("RP")->shown(); }
};

TEST(JumpEntrance, OnlyTheRobotStartsTheJumpAndItRisesAlongTheArc) {
  Jump j;
  EXPECT_FALSE(j.rp_shown());
  // The tag decides here: a stranger leaves the jump unstarted.
  j.jump->on_trigger_enter(j.volume("Stranger"));
  EXPECT_FALSE(game::jump_script::jump_true);
  j.jump->on_trigger_enter(j.volume("RobotA"));
  EXPECT_TRUE(game::jump_script::jump_true);
  EXPECT_TRUE(j.rp_shown());
  EXPECT_TRUE(j.robot->get<eng::Animator>()->get_bool("jumpEnter"));
  EXPECT_TRUE(j.engine->log().contains("jump collider here"));

  test::run_seconds(*j.engine, 0.5);
  const glm::vec3 p = j.robot->position();
  EXPECT_GT(p.y, 2.0f);
  EXPECT_NEAR(glm::length(p), 8.0f, 1e-3f) << "on the circle through both ends";
}

TEST(JumpEntrance, AnythingAtTheApexTurnsTheRiseIntoTheFall) {
  Jump j;
  j.jump->on_trigger_enter(j.volume("RobotA"));
  test::run_seconds(*j.engine, 1.0);
  // Unlike the jump and the landing, the apex doesn't ask who came, so even the stranger ends the
  // rise.
  j.apex->on_trigger_enter(j.volume("Stranger"));
  EXPECT_TRUE(j.engine->log().contains("mid Collider"));
  EXPECT_FALSE(game::jump_script::jump_true);
  EXPECT_TRUE(game::MidObjScript::decend);
  const float high = j.robot->position().y;
  // The fall nears its end by shares and doesn't arrive by itself, so the checks ask for
  // closeness; the landing sets the exact spot.
  test::run_seconds(*j.engine, 3.0);
  EXPECT_LT(j.robot->position().y, high * 0.2f);
  EXPECT_GT(j.robot->position().z, 2.0f) << "drawn over to the landing point";
}

TEST(JumpEntrance, TheLandingPutsTheRobotOnItsSpotAndSaysSo) {
  Jump j;
  // Moved after start-up: the robot must still land on (0, 0, 3), the place noted then.
  j.engine->scene()->find("LandingPoint")->local_position = {5, 5, 5};  // recorded at start-up
  j.plane->on_trigger_enter(j.volume("Stranger"));
  EXPECT_FALSE(game::robot_walk::isLanded);
  // Shown by hand, since no jump was made here and a hidden RP would prove nothing below.
  j.engine->scene()->find_any("RP")->show();
  j.plane->on_trigger_enter(j.volume("RobotA"));
  EXPECT_TRUE(game::robot_walk::isLanded);
  EXPECT_TRUE(j.engine->log().contains("Robo_Col from landingrobot_walk.isLanded true"));
  EXPECT_EQ(j.robot->position(), glm::vec3(0, 0, 3));
  EXPECT_FALSE(j.rp_shown());
}

TEST(PromoTrigger, TheRobotTaggedAJumps) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    for (const char* tag : {"A", "B"}) {
      auto& robot = s.create(std::string("Robot") + tag);
      robot.add<eng::Animator>().set_asset(flags_asset({"Jump"}));
      // The tag and the volume are on the child while the animator is on its parent, so the script
      // has to go up from the volume to reach it.
      auto& body = s.create(std::string("Body") + tag, &robot);
      body.tag = tag;
      body.add<eng::Volume>();
    }
    s.create("Promo").add<game::promocol_Script>();
  });
  eng::Scene& s = *engine->scene();
  auto& promo = *s.find_component<game::promocol_Script>();
  promo.on_trigger_enter(*s.find("BodyA")->get<eng::Volume>());
  // The same arrangement under another tag, which must leave the flag down.
  promo.on_trigger_enter(*s.find("BodyB")->get<eng::Volume>());
  EXPECT_TRUE(s.find("RobotA")->get<eng::Animator>()->get_bool("Jump")) << "found on the volume's holder";
  EXPECT_FALSE(s.find("RobotB")->get<eng::Animator>()->get_bool("Jump"));
}

}  // namespace
