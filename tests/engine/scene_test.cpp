// Scene objects: hierarchy, look-ups and the space conventions.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/fixture.h"

namespace {

// Compares each component by itself with an absolute tolerance. A NaN component fails, so these
// checks also catch a broken rotation.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// shown() is the object's own flag, while active() also depends on its holders. find and
// find_with_tag pass over inactive objects; find_any and child do not. The pointers are kept from
// the build because find returns null while the canvas is hidden.
TEST(SceneObjects, ActiveNeedsEveryHolderShownAndLookUpsRespectIt) {
  eng::GameObject *canvas = nullptr, *panel = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    canvas = &s.create("Canvas");
    panel = &s.create("UNLOCKBOXERPANEL", canvas);
    panel->tag = "Panel";
  });
  eng::Scene& s = *engine->scene();
  canvas->hide();
  EXPECT_TRUE(panel->shown());
  EXPECT_FALSE(panel->active());
  EXPECT_EQ(s.find("UNLOCKBOXERPANEL"), nullptr);
  EXPECT_EQ(s.find_with_tag("Panel"), nullptr);
  EXPECT_EQ(s.find_any("UNLOCKBOXERPANEL"), panel);
  EXPECT_EQ(canvas->child("UNLOCKBOXERPANEL"), panel);  // hidden children are found by name
  canvas->show();
  EXPECT_EQ(s.find_with_tag("Panel"), panel);
}

TEST(SceneObjects, YawTurnsForwardTowardsPlusX) {
  auto engine = test::engine_with_scene([](eng::Scene& s) { s.create("robot"); });
  eng::GameObject& r = *engine->scene()->find("robot");
  r.local_rotation = eng::yaw_rotation(90.0f);
  EXPECT_TRUE(near(r.forward(), {1, 0, 0}));
  EXPECT_NEAR(r.yaw(), 90.0f, 1e-3f);
  // Forward is +z in the object's own axes, so after the 90 degree yaw a move of 2 along it ends
  // at world x 2.
  r.move_along_own_axes({0, 0, 2});  // along its own forward axis
  EXPECT_TRUE(near(r.position(), {2, 0, 0}));
}

TEST(SceneObjects, FacingATargetKeepsWorldUp) {
  auto engine = test::engine_with_scene([](eng::Scene& s) { s.create("robot"); });
  eng::GameObject& r = *engine->scene()->find("robot");
  r.set_position({-2, 0, -2.5f});
  r.face({-1.94f, 0, 4.2f});
  // The expected direction is target minus position: -1.94 + 2 = 0.06 in x and 4.2 + 2.5 = 6.7 in
  // z.
  EXPECT_TRUE(near(r.forward(), glm::normalize(glm::vec3(0.06f, 0, 6.7f))));
  EXPECT_TRUE(near(r.up(), {0, 1, 0}));
  r.face(r.position());  // no direction: keeps its rotation
  EXPECT_TRUE(near(r.up(), {0, 1, 0}));
}

TEST(SceneObjects, WorldAndLocalPositionsThroughAParent) {
  eng::GameObject *ring = nullptr, *robot = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    ring = &s.create("ring");
    robot = &s.create("robot", ring);
  });
  ring->local_position = {1, 0, 1};
  ring->local_rotation = eng::yaw_rotation(180.0f);
  // set_position takes a world position and stores a local one. The robot is (0, 0, 2) from the
  // ring, and the ring's half turn makes that (0, 0, -2).
  robot->set_position({1, 0, 3});
  EXPECT_TRUE(near(robot->local_position, {0, 0, -2}));
  EXPECT_TRUE(near(robot->position(), {1, 0, 3}));
}

TEST(SceneObjects, OrbitTurnsPositionAndOrientation) {
  auto engine = test::engine_with_scene([](eng::Scene& s) { s.create("cam"); });
  eng::GameObject& c = *engine->scene()->find("cam");
  c.set_position({0, 5, -10});
  // Turns about the vertical through the given point: the height of 5 stays, the offset -z becomes
  // -x, and forward goes from +z to +x.
  c.orbit({0, 0, 0}, 90.0f);
  EXPECT_TRUE(near(c.position(), {-10, 5, 0}));
  EXPECT_TRUE(near(c.forward(), {1, 0, 0}));
  c.orbit({0, 0, 0}, -90.0f);  // a negative rate turns back
  EXPECT_TRUE(near(c.position(), {0, 5, -10}));
}

TEST(Random, SeededRangesAreRepeatableAndInBounds) {
  eng::Random a(7), b(7);
  bool saw_lo = false, saw_hi = false;
  for (int i = 0; i < 4000; ++i) {
    const int r = a.range_int(0, 2);
    EXPECT_EQ(r, b.range_int(0, 2));
    // The upper bound of range_int is left out, so 2 must not appear; range_float may return
    // either of its bounds.
    EXPECT_TRUE(r == 0 || r == 1);
    const float f = a.range_float(-13.0f, 20.0f);
    // The result is not needed, but the draw keeps b level with a; without it the next integers
    // would come from different places in the two sequences.
    b.range_float(-13.0f, 20.0f);
    EXPECT_GE(f, -13.0f);
    EXPECT_LE(f, 20.0f);
    saw_lo |= r == 0;
    saw_hi |= r == 1;
  }
  EXPECT_TRUE(saw_lo && saw_hi);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range_int(3, 3), 3);
}

TEST(Application, OnlyWebAddressesAreOpened) {
  eng::Log log;
  eng::Application app(log);
  std::vector<std::string> launched;
  // Stands in for the system's launcher, so the test opens nothing and records what would have
  // been opened.
  app.launcher = [&](const std::string& u) { launched.push_back(u); };
  EXPECT_TRUE(app.open_url("https://ringbots.example/car"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x y", "http://a\nb", ""})
    EXPECT_FALSE(app.open_url(bad)) << bad;
  // Comparing the whole list also shows that no refused address reached the launcher.
  EXPECT_EQ(launched, (std::vector<std::string>{"https://ringbots.example/car"}));
  EXPECT_TRUE(log.contains("refused to open address: file:///etc/passwd"));
}

}  // namespace
