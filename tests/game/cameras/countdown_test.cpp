// The fight start: the countdown's pictures and scene request, its restart by the
// bell, its halt while paused, and scene 3's bell rule.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/time/time.h"
#include "game/cameras/Cam_Script_Manager.h"
#include "game/cameras/ForePlayCam.h"
#include "game/cameras/Main_CircleAroundScript.h"
#include "game/cameras/robot_walk.h"
#include "tests/support/fixture.h"

namespace {

using game::Cam_Script_Manager;

// An entrance scene numbered `number`, with the scene after it to load.
struct Countdown {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  int number;

  // Registers the entrance under n and an empty scene under n + 1, so that the countdown has
  // somewhere to go, then runs the frame in which the scripts start up.
  explicit Countdown(int n) : number(n) {
    engine->register_scene(n, "Entrance", [](eng::Scene& s) {
      auto& cam = s.create("Main Camera");
      cam.add<eng::Camera>();
      cam.add<game::ForePlayCam>();
      // Starts the opposite way round to ForePlayCam, so the swap made by StartFight can be seen.
      cam.add<game::Main_CircleAroundScript>().enabled = false;
      auto& manager = s.create("Manager").add<Cam_Script_Manager>();
      manager.three = &s.create("three");
      manager.two = &s.create("two");
      manager.one = &s.create("one");
      manager.go = &s.create("go");
      manager.loadingImage = &s.create("loadingImage");
      manager.bell = &s.create("bell");
      // The bell is left out of this list and stays shown, so a test that finds it hidden knows
      // the manager did it.
      for (eng::GameObject* o : {manager.three, manager.two, manager.one, manager.go, manager.loadingImage})
        o->hide();
    });
    engine->register_scene(n + 1, "Next", [](eng::Scene&) {});
    engine->load_now(n);
    engine->frame(test::kFrame);  // start-up
  }
  // Searches the active scene on each call and needs the entrance to be that scene; the next one
  // has no manager.
  Cam_Script_Manager& manager() const { return *engine->scene()->find_component<Cam_Script_Manager>(); }
  // find_any also finds hidden objects, which a check for a hidden picture needs. The name must
  // exist.
  bool shown(const char* name) const { return engine->scene()->find_any(name)->active(); }
  void seconds(double s) const { test::run_seconds(*engine, s); }
  int scene() const { return engine->active_scene_number(); }
};

TEST(Countdown, ShowsThreeTwoOneGoThenLoadsTheNextScene) {
  Countdown c(2);
  c.manager().StartFight();
  EXPECT_TRUE(Cam_Script_Manager::startFight);
  EXPECT_TRUE(c.shown("three"));
  EXPECT_FALSE(c.shown("bell"));
  eng::GameObject& cam = c.engine->scene()->main_camera()->object();
  EXPECT_TRUE(cam.get<game::Main_CircleAroundScript>()->enabled);
  EXPECT_FALSE(cam.get<game::ForePlayCam>()->enabled);

  const char* pictures[] = {"three", "two", "one", "go"};
  // Each picture is checked before its second runs: three at 0 s, two at 1 s, one at 2 s and go at
  // 3 s. The last wait ends at 4 s, when the next scene loads.
  for (int i = 0; i < 4; ++i) {
    for (const char* p : pictures) EXPECT_EQ(c.shown(p), p == pictures[i]) << "step " << i << " " << p;
    c.seconds(1.0);
  }
  EXPECT_EQ(c.scene(), 3);
}

TEST(Countdown, TheBellStartsItAgainFromThree) {
  Countdown c(2);
  c.manager().StartFight();
  c.seconds(1.5);
  ASSERT_TRUE(c.shown("two"));
  c.manager().StartFight();
  EXPECT_TRUE(c.shown("three"));
  EXPECT_TRUE(c.shown("two")) << "the stopped run's picture stays until the new run hides it";
  c.seconds(1.2);
  EXPECT_FALSE(c.shown("three"));
  EXPECT_TRUE(c.shown("two"));
  c.seconds(2.2);  // 4.9 s after the first press, 3.4 s after the second
  EXPECT_EQ(c.scene(), 2);
  // Now 4.1 s after the second press, just past the four seconds a run takes.
  c.seconds(0.7);
  EXPECT_EQ(c.scene(), 3);
}

TEST(Countdown, HaltsWhileTheGameIsPaused) {
  Countdown c(2);
  c.manager().skipbtn();
  EXPECT_FALSE(Cam_Script_Manager::startFight) << "skipping is not the bell";
  c.engine->clock().set_scale(0.0f, "test");
  // Long enough for two whole countdowns if paused time counted.
  c.seconds(10.0);
  EXPECT_TRUE(c.shown("three"));
  EXPECT_EQ(c.scene(), 2);
  c.engine->clock().set_scale(1.0f, "test");
  // The full four seconds are still needed, as none of the wait above was used up.
  c.seconds(4.1);
  EXPECT_EQ(c.scene(), 3);
}

TEST(Countdown, InSceneThreeTheBellShowsWhileLandedAndNotYetRung) {
  Countdown c(3);
  c.engine->frame(test::kFrame);
  EXPECT_FALSE(c.shown("bell"));
  game::robot_walk::isLanded = true;
  c.engine->frame(test::kFrame);
  EXPECT_TRUE(c.shown("bell"));

  c.manager().skipbtn();
  EXPECT_FALSE(c.shown("bell"));
  // skipbtn hides the bell at once, but startFight is still false, so the next frame shows it
  // again.
  c.engine->frame(test::kFrame);
  EXPECT_TRUE(c.shown("bell")) << "a skip leaves the bell to the landing";

  c.manager().StartFight();
  c.manager().startfightUp();
  // Stays below four seconds so that the entrance, and its bell, are still there to look up.
  c.seconds(1.0);
  EXPECT_FALSE(c.shown("bell"));
}

// Both flags outlive scenes; only the bell's is cleared here, so a landing left from
// before shows the bell in scene 3 from the first frame.
TEST(Countdown, StartUpClearsTheBellOfAnEarlierSceneButNotTheLanding) {
  // Set before the engine is built, so the start-up frame in the constructor meets them as left
  // over.
  Cam_Script_Manager::startFight = true;
  game::robot_walk::isLanded = true;
  Countdown c(3);
  EXPECT_FALSE(Cam_Script_Manager::startFight);
  EXPECT_TRUE(game::robot_walk::isLanded);
  EXPECT_TRUE(c.shown("bell"));
}

TEST(Countdown, ElsewhereTheBellIsLeftToTheScene) {
  Countdown c(2);
  // Landed with the bell hidden, then not landed with it shown: each is the reverse of what scene
  // 3's rule would give, so a rule applied here would show up.
  game::robot_walk::isLanded = true;
  c.engine->scene()->find_any("bell")->hide();
  c.seconds(0.5);
  EXPECT_FALSE(c.shown("bell"));
  c.engine->scene()->find_any("bell")->show();
  game::robot_walk::isLanded = false;
  c.seconds(0.5);
  EXPECT_TRUE(c.shown("bell"));
  // Hides the bell in any scene, unlike the rule above.
  c.manager().startfightUp();
  EXPECT_FALSE(c.shown("bell"));
}

}  // namespace
