// Scene 2 through the console, as a first-time player sees it: the opponents come in
// through the door, robot A jumps into the ring, and the bell's countdown opens round 1.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>
#include <string>

#include "app/console.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "tests/support/fixture.h"

namespace {

// Plays the entrance by typed commands and compares the text of the replies. Time moves on when a
// test asks for frames or seconds, so each check falls at a known moment after the scene's load. A
// new engine and console are made for each test. The path runs from the arrivals to the landing,
// which shows the bell, and from the bell or the skip button through the countdown to scene 3.
class EntranceScene : public ::testing::Test {
 protected:
  std::unique_ptr<eng::Engine> engine = test::game_engine();  // a fresh in-memory store
  // Holds on to the engine, so it has to be declared after it: members are built in order of
  // declaration and destroyed in reverse.
  app::Console console{*engine};

  std::string run(const std::string& line) { return console.run(line); }
  bool log_has(const std::string& line) const { return engine->log().contains(line); }
};

TEST_F(EntranceScene, ReachesRoundOneThroughTheLandingTheBellAndTheCountdown) {
  ASSERT_EQ(run("scene 2"), "ok");
  EXPECT_EQ(run("seconds 6"), "ok");
  EXPECT_EQ(run("get robot_walk.isLanded"), "false");
  EXPECT_EQ(run("shown bell"), "false");
  // A hidden button does not take a press, so the countdown cannot start before the landing.
  EXPECT_EQ(run("press bell"), "ignored");

  // Brings the total to 14 s, by which time the jump is over and the three opponents are on their
  // marks.
  EXPECT_EQ(run("seconds 8"), "ok");
  EXPECT_EQ(run("get robot_walk.isLanded"), "true");
  EXPECT_TRUE(log_has("jump collider here"));
  EXPECT_TRUE(log_has("mid Collider"));
  EXPECT_TRUE(log_has("Robo_Col from landingrobot_walk.isLanded true"));
  // The replies are compared as text, so the robot has to stand on the point to the last printed
  // digit.
  EXPECT_EQ(run("pos RobotA"), run("pos LandingPoint"));
  for (const char* who : {"Optimus", "SW", "Mirage"})
    EXPECT_EQ(run(std::string("state ") + who), "Base Layer.ReadyIdle") << who << " is on guard";
  EXPECT_EQ(run("state RobotA"), "Base Layer.ReadyIdle_A");
  EXPECT_EQ(run("pos Optimus"), run("pos OptimusPt"));
  EXPECT_EQ(run("pos SW"), run("pos SWPt"));
  EXPECT_EQ(run("pos Mirage"), run("pos MiragePt"));
  EXPECT_EQ(run("get RayCastOnDoor.AretheyIn"), "false");
  EXPECT_EQ(run("shown bell"), "true");

  EXPECT_EQ(run("press bell"), "ok");
  EXPECT_EQ(run("get Cam_Script_Manager.startFight"), "true");
  EXPECT_EQ(run("shown three"), "true");
  EXPECT_EQ(run("shown bell"), "false") << "the countdown takes the bell away";
  EXPECT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("shown bell"), "true") << "outside round 1 the circling camera keeps showing it";
  // From here the waits place the checks within the one-second steps: about 1.5 s is in two, 3.88
  // s is just before the end of go, and 4.08 s is past the load.
  EXPECT_EQ(run("seconds 1.5"), "ok");
  EXPECT_EQ(run("shown two"), "true");
  EXPECT_EQ(run("seconds 2.38"), "ok");
  EXPECT_EQ(run("shown go"), "true");
  EXPECT_EQ(run("get scene.active"), "2");
  EXPECT_EQ(run("seconds 0.2"), "ok");
  EXPECT_EQ(run("get scene.active"), "3");
  EXPECT_FALSE(log_has("Yess finish"));
}

// The camera follows robot A in, then circles the ring for as long as the player
// waits: on the whole way it keeps clear of the hall's wall, the door and the gate.
TEST_F(EntranceScene, TheCameraNeverPassesThroughTheWallOrTheGate) {
  run("scene 2");
  run("frames 1");
  const eng::Scene& s = *engine->scene();
  struct Box {
    const char* name;
    glm::vec3 lo, hi;
  };
  std::vector<Box> solid;
  // Boxes are taken once, after the first frame, from each object's position and half its visual
  // size.
  for (const char* name : {"WallLeft", "WallRight", "Lintel", "Door", "UpperGate"}) {
    const eng::GameObject* o = s.find_any(name);
    ASSERT_NE(o, nullptr) << name;
    const glm::vec3 half = o->get<eng::Visual>()->size * 0.5f;  // the door's half turn keeps its box
    solid.push_back({name, o->position() - half, o->position() + half});
  }
  const eng::GameObject* cam = s.find("Main Camera");
  constexpr float kClear = 0.5f;  // the near plane and a little room
  // 2700 frames, 45 s at sixty a second: enough for the way in and a long stretch of circling.
  for (int frame = 0; frame < 60 * 45; ++frame) {
    run("frames 1");
    const glm::vec3 p = cam->position();
    for (const Box& b : solid) {
      // Clamping gives the box's point nearest to the camera. Inside the box that is the camera's
      // own place, so the distance is 0 and fails; 0.4 outside a face fails too.
      const glm::vec3 nearest = glm::clamp(p, b.lo, b.hi);
      ASSERT_GT(glm::distance(p, nearest), kClear)
          << "frame " << frame << ": the camera at " << p.x << " " << p.y << " " << p.z << " is in " << b.name;
    }
  }
  EXPECT_EQ(run("get robot_walk.isLanded"), "true") << "the camera has circled too";
}

TEST_F(EntranceScene, WithoutTheBellItWaitsInTheRing) {
  run("scene 2");
  run("seconds 60");
  EXPECT_EQ(run("get scene.active"), "2");
  EXPECT_EQ(run("shown bell"), "true");
}

TEST_F(EntranceScene, SkipRunsTheCountdownAtOnce) {
  run("scene 2");
  run("frames 1");
  EXPECT_EQ(run("press SkipBtn"), "ok");
  EXPECT_EQ(run("shown three"), "true");
  // Tells a skip from the bell: the countdown runs but the flag stays down.
  EXPECT_EQ(run("get Cam_Script_Manager.startFight"), "false");
  run("seconds 4.1");
  EXPECT_EQ(run("get scene.active"), "3");
}

TEST_F(EntranceScene, ALandingLeftFromAnEarlierVisitIsClearedAtOnce) {
  // The countdown's manager leaves this flag alone at start-up, so something else in scene 2 has
  // to clear it.
  run("set robot_walk.isLanded true");
  run("scene 2");
  run("frames 1");
  EXPECT_EQ(run("get robot_walk.isLanded"), "false");
  EXPECT_EQ(run("shown RobotA"), "false") << "robot A waits for the first opponent";
  EXPECT_EQ(run("shown bell"), "false");
}

}  // namespace
