/*
 * Builds small scenes of sphere and box volumes and checks which trigger calls, overlaps, ray hits
 * and body look-ups come out of them. add_volume turns a Shape into an object with a Volume and,
 * when given a list, a Recorder that writes to it. step() empties that list, runs one frame and
 * returns what was written, so an expected list fixes the order of the calls as well as their
 * content. Recorders keep a reference to the list, so each test declares it before the engine. The
 * overlap and ray tests ask Physics directly, without stepping a frame.
 */
#include "engine/physics/physics.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "tests/support/fixture.h"

namespace {

using eng::GameObject;
using eng::Volume;
using Lines = std::vector<std::string>;

// One physics step per frame.
constexpr double kStep = 0.02;

/// Writes "<object> <call> <other's tag>" for every trigger call it hears.
class Recorder : public eng::Component {
 public:
  explicit Recorder(Lines& lines) : lines_(lines) {}
  std::string_view class_name() const override { return "Recorder"; }
  void on_trigger_enter(Volume& other) override { note("enter", other); }
  void on_trigger_stay(Volume& other) override { note("stay", other); }
  void on_trigger_exit(Volume& other) override { note("exit", other); }

 private:
  void note(const char* call, const Volume& other) { lines_.push_back(object().name() + " " + call + " " + other.tag()); }
  Lines& lines_;
};

// The helpers below fill this by position, so the order of the fields matters; what they leave out
// keeps the defaults here.
struct Shape {
  Volume::Shape kind = Volume::Shape::Sphere;
  glm::vec3 size{0.5f};  // radius in x for a sphere, half extents for a box
  glm::vec3 at{0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 center{0.0f};
  float scale = 1.0f;
};

Shape sphere(float r, glm::vec3 at) { return {Volume::Shape::Sphere, glm::vec3(r), at}; }
// `h` is half an edge: box(0.5f, {}) is a unit cube with faces at 0.5. The default quaternion has
// w first and means no turn.
Shape box(float h, glm::vec3 at, glm::quat turn = {1, 0, 0, 0}) { return {Volume::Shape::Box, glm::vec3(h), at, turn}; }
glm::quat about(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

/// An object named and tagged `name` that carries the volume `s`, and a Recorder when given lines.
GameObject& add_volume(eng::Scene& scene, const std::string& name, const Shape& s, GameObject* parent = nullptr,
                       Lines* lines = nullptr) {
  GameObject& o = scene.create(name, parent);
  // Recorder writes its own object's name but the other's tag; making them equal lets "A enter B"
  // and "B enter A" use the same words.
  o.tag = name;
  o.local_position = s.at;
  o.local_rotation = s.turn;
  o.local_scale = glm::vec3(s.scale);
  auto& v = o.add<Volume>();
  v.shape = s.kind;
  // Both sizes are set whatever the kind, so x doubles as the radius and callers need not care
  // which one the shape reads.
  v.radius = s.size.x;
  v.half_extents = s.size;
  v.center = s.center;
  if (lines) o.add<Recorder>(*lines);
  return o;
}

// Clearing first leaves only the calls of this one frame. The result is a copy, so the next step
// does not change it.
Lines step(eng::Engine& e, Lines& lines) {
  lines.clear();
  test::run_frames(e, 1, kStep);
  return lines;
}

// Overlap tests at the bounds: each kind just touching and just apart.
TEST(Physics, OverlapAtTheBounds) {
  // How far a unit box turned by 45 degrees reaches along x. Against a face at 0.5 the limit is
  // 1.2071 between centres, and the cases sit 0.001 to either side.
  const float diag = 0.70710678f;  // half the diagonal of a unit square
  const glm::vec3 y(0, 1, 0);
  // Turned about z, the first box points an edge along z at the second, whose own edge runs along
  // y. With centres 1.424 apart, the distance along a slanted face normal of the first is about
  // 1.007, while the half widths add up to about 1.354. The face normals alone would therefore
  // report a meeting.
  const glm::vec3 z(0, 0, 1);
  Shape offset = sphere(0.5f, {0, 0, 0});
  offset.turn = about(90, y);  // own +z points along world +x
  // The centre lands at world (1, 0, 0). A sphere at x 1.9 is 0.9 away and meets it, as the radii
  // add up to 1.0; one at z 1.9 is about 2.15 away.
  offset.center = {0, 0, 1};
  Shape scaled = sphere(0.5f, {0, 0, 0});
  // With a scaled radius of 1.5 this would reach the sphere 1.5 away; with the plain 0.5 the reach
  // is 1.0 and they stay apart.
  scaled.scale = 3.0f;
  struct Case {
    const char* name;
    Shape a, b;
    bool meet;
  };
  // The corner cases follow from the nearest point of the box. From (1, 1) to the corner (0.5,
  // 0.5) is 0.7071, between radii 0.70 and 0.72; the turned corner at x 0.7071 leaves 0.2929 to x
  // 1, between 0.28 and 0.30. The lost position matters because comparisons with NaN are false, so
  // a test phrased as "not apart" would report a meeting.
  const Case cases[] = {
      {"spheres touching", sphere(0.5f, {}), sphere(0.5f, {0.999f, 0, 0}), true},
      {"spheres apart", sphere(0.5f, {}), sphere(0.5f, {1.001f, 0, 0}), false},
      {"nothing meets a lost position", sphere(0.5f, {}), sphere(0.5f, {std::nanf(""), 0, 0}), false},
      {"sphere radius ignores scale", scaled, sphere(0.5f, {1.5f, 0, 0}), false},
      {"sphere centre offset turns with its object", offset, sphere(0.5f, {1.9f, 0, 0}), true},
      {"sphere centre offset not along world axes", offset, sphere(0.5f, {0, 0, 1.9f}), false},
      {"sphere on a box face", box(0.5f, {}), sphere(0.5f, {0.999f, 0, 0}), true},
      {"sphere off a box face", box(0.5f, {}), sphere(0.5f, {1.001f, 0, 0}), false},
      {"sphere inside a box", box(2.0f, {}), sphere(0.1f, {0.5f, 0.5f, 0}), true},
      {"sphere near a box corner", box(0.5f, {}), sphere(0.72f, {1, 1, 0}), true},
      {"sphere off a box corner", box(0.5f, {}), sphere(0.70f, {1, 1, 0}), false},
      {"sphere on a turned box corner", box(0.5f, {}, about(45, y)), sphere(0.30f, {1, 0, 0}), true},
      {"sphere off a turned box corner", box(0.5f, {}, about(45, y)), sphere(0.28f, {1, 0, 0}), false},
      {"boxes face to face", box(0.5f, {}), box(0.5f, {0.999f, 0, 0}), true},
      {"boxes apart", box(0.5f, {}), box(0.5f, {1.001f, 0, 0}), false},
      {"turned box corner on a face", box(0.5f, {}), box(0.5f, {0.5f + diag - 0.001f, 0, 0}, about(45, y)), true},
      {"turned box corner off a face", box(0.5f, {}), box(0.5f, {0.5f + diag + 0.001f, 0, 0}, about(45, y)), false},
      // Only the cross product of the two edges (world x) separates these.
      {"crossed edges touching", box(0.5f, {}, about(45, z)), box(0.5f, {2 * diag - 0.01f, 0, 0}, about(45, y)), true},
      {"crossed edges apart", box(0.5f, {}, about(45, z)), box(0.5f, {2 * diag + 0.01f, 0, 0}, about(45, y)), false},
  };
  auto e = test::engine_with_scene([](eng::Scene&) {});
  eng::Scene& scene = *e->scene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Volumes of earlier cases stay in the scene under the same names, so the pair is taken from
    // what add_volume returns and not looked up by name.
    const Volume& a = *add_volume(scene, "a", c.a).get<Volume>();
    const Volume& b = *add_volume(scene, "b", c.b).get<Volume>();
    EXPECT_EQ(eng::Physics::overlap(a, b), c.meet);
    // The answer must not depend on the order of the arguments, which matters most for a sphere
    // against a box.
    EXPECT_EQ(eng::Physics::overlap(b, a), c.meet);
  }
}

// B walks into A, stays, crosses over to C, and leaves.
TEST(Physics, EnterStayExitOverSteps) {
  Lines lines;
  auto e = test::engine_with_scene([&](eng::Scene& s) {
    add_volume(s, "A", sphere(0.5f, {0, 0, 0}), nullptr, &lines);
    add_volume(s, "B", sphere(0.5f, {5, 0, 0}), nullptr, &lines);
    add_volume(s, "C", sphere(0.5f, {10, 0, 0}), nullptr, &lines);
  });
  GameObject& b = *e->scene()->find("B");
  struct Step {
    float b_x;
    Lines heard;
  };
  // Two radii of 0.5 meet below 1.0 between centres: x 0.8 is in reach of A, and 9.2 is 0.8 from C
  // at 10. Within a pair, the object created first is told first.
  const Step steps[] = {
      {5.0f, {}},
      {0.8f, {"A enter B", "B enter A"}},
      {0.8f, {"A stay B", "B stay A"}},
      {0.7f, {"A stay B", "B stay A"}},
      // Exits come before enters.
      {9.2f, {"A exit B", "B exit A", "B enter C", "C enter B"}},
      {20.0f, {"B exit C", "C exit B"}},
      {20.0f, {}},
  };
  // The rows share one engine and build on each other: whether a pair enters or stays depends on
  // the row before.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.b_x);
    b.local_position.x = s.b_x;
    EXPECT_EQ(step(*e, lines), s.heard);
  }
}

// A robot's own limbs overlap each other and its root volume, and never meet.
TEST(Physics, VolumesUnderOneTopLevelObjectNeverMeet) {
  Lines lines;
  auto e = test::engine_with_scene([&](eng::Scene& s) {
    GameObject& robot_a = add_volume(s, "RobotA", sphere(0.5f, {0, 0, 0}), nullptr, &lines);
    add_volume(s, "ArmA", sphere(0.5f, {0.6f, 0, 0}), &robot_a, &lines);
    add_volume(s, "BodyA", sphere(0.5f, {-0.3f, 0, 0}), &robot_a, &lines);
    GameObject& robot_b = s.create("RobotB");
    // FistB ends up at world x 10 - 8.8 = 1.2. That is 0.6 from ArmA, but 1.2 from RobotA and 1.5
    // from BodyA, so ArmA is the one volume it can meet.
    robot_b.local_position = {10, 0, 0};
    add_volume(s, "FistB", sphere(0.5f, {-8.8f, 0, 0}), &robot_b, &lines);
  });
  EXPECT_EQ(step(*e, lines), (Lines{"ArmA enter FistB", "FistB enter ArmA"}));
  EXPECT_EQ(step(*e, lines), (Lines{"ArmA stay FistB", "FistB stay ArmA"}));
}

// A volume that stops being live leaves once, then is silent until it is back.
TEST(Physics, VolumeThatStopsBeingLiveExitsOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject& b, bool live)> set;
    Lines on_leaving;  // B's own components hear the exit only while its object is active
  };
  // Hiding B or its holder makes B's object inactive, which silences its Recorder as well.
  // Disabling just the volume leaves the object active, so B still hears its exit.
  const Case cases[] = {
      {"hidden", [](GameObject& b, bool live) { b.set_shown(live); }, {"A exit B"}},
      {"holder hidden", [](GameObject& b, bool live) { b.parent()->set_shown(live); }, {"A exit B"}},
      {"volume disabled", [](GameObject& b, bool live) { b.get<Volume>()->enabled = live; }, {"A exit B", "B exit A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;
    auto e = test::engine_with_scene([&](eng::Scene& s) {
      add_volume(s, "A", sphere(0.5f, {0, 0, 0}), nullptr, &lines);
      add_volume(s, "B", sphere(0.5f, {0.5f, 0, 0}), &s.create("HolderB"), &lines);
    });
    GameObject& b = *e->scene()->find("B");
    EXPECT_EQ(step(*e, lines), (Lines{"A enter B", "B enter A"}));
    c.set(b, false);
    EXPECT_EQ(step(*e, lines), c.on_leaving);
    EXPECT_EQ(step(*e, lines), Lines{});
    EXPECT_EQ(step(*e, lines), Lines{});
    c.set(b, true);
    // The pair was forgotten when it ended, so coming back is a new enter and not a stay.
    EXPECT_EQ(step(*e, lines), (Lines{"A enter B", "B enter A"}));
  }
}

/// On its first enter, hides `victim` and adds a Recorder to its own object.
class Meddler : public eng::Component {
 public:
  Meddler(GameObject*& victim, Lines& lines) : victim_(victim), lines_(lines) {}
  std::string_view class_name() const override { return "Meddler"; }
  void on_trigger_enter(Volume&) override {
    // Without this guard, A's enter with C in the last step would hide C again and add one more
    // Recorder.
    if (done_) return;
    done_ = true;
    victim_->hide();
    // Adds to the object whose components are being called at this moment, so the list of
    // components grows during the delivery.
    object().add<Recorder>(lines_);
  }

 private:
  // A reference to the caller's pointer, because C does not exist yet when this component is
  // added; it is read when the call comes.
  GameObject*& victim_;
  Lines& lines_;
  bool done_ = false;
};

TEST(Physics, TriggerCallThatHidesAndAddsIsSafe) {
  Lines lines;
  GameObject* c = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) {
    GameObject& a = s.create("A");
    a.tag = "A";
    a.add<Volume>();
    // Built by hand, since add_volume has no place for a Meddler. It goes in ahead of A's first
    // Recorder.
    a.add<Meddler>(c, lines);
    a.add<Recorder>(lines);
    // B and C are 0.6 apart and overlap each other as well as A, so hiding C has to drop two
    // pairs, A with C and B with C.
    add_volume(s, "B", sphere(0.5f, {0.3f, 0, 0}), nullptr, &lines);
    c = &add_volume(s, "C", sphere(0.5f, {-0.3f, 0, 0}), nullptr, &lines);
  });
  // C was hidden by A's first call: its pairs are dropped, with no calls now or later.
  EXPECT_EQ(step(*e, lines), (Lines{"A enter B", "B enter A"}));
  // The Recorder added during the call hears from its first frame on.
  EXPECT_EQ(step(*e, lines), (Lines{"A stay B", "A stay B", "B stay A"}));
  c->show();
  // A's lines come twice because it now carries two Recorders. C was hidden before any enter was
  // told, so its pairs begin with one here.
  EXPECT_EQ(step(*e, lines), (Lines{"A stay B", "A stay B", "B stay A", "A enter C", "A enter C", "C enter A",
                                    "B enter C", "C enter B"}));
}

TEST(Physics, RayCastFindsTheNearestVolume) {
  const float diag = 0.70710678f;
  auto e = test::engine_with_scene([](eng::Scene& s) {
    add_volume(s, "Near", box(0.5f, {0, 0, 3}, about(45, {0, 1, 0})));  // corner towards the origin
    // Created before Mid though it lies behind it, so taking the first volume found would give the
    // wrong answer once Near is hidden.
    add_volume(s, "Far", sphere(0.5f, {0, 0, 8}));
    add_volume(s, "Mid", sphere(0.5f, {0, 0, 5}));
    // A ray along x at z 4 passes between Near, which ends at about 3.707, and Mid, which begins
    // at 4.5.
    add_volume(s, "Aside", sphere(0.5f, {3, 0, 4}));
  });
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float max;
    const char* hit;  // null: nothing
    float distance;
  };
  // Near's corner is at z 3 - 0.7071 = 2.2929. Far ends at 8.5, so a ray from 10 travels 1.5, and
  // a maximum of exactly 1.5 still counts. A start inside a volume gives distance 0.
  const Case cases[] = {
      {"nearest of several", {0, 0, 0}, {0, 0, 1}, 100, "Near", 3 - diag},
      {"direction is normalised", {0, 0, 0}, {0, 0, 7}, 100, "Near", 3 - diag},
      {"cut by max", {0, 0, 0}, {0, 0, 1}, 3 - diag - 0.01f, nullptr, 0},
      {"starting inside", {0, 0, 5.2f}, {0, 0, 1}, 100, "Mid", 0},
      {"starting inside a box", {0, 0, 3}, {0, 0, -1}, 100, "Near", 0},
      {"backwards", {0, 0, 10}, {0, 0, -1}, 100, "Far", 1.5f},
      {"exactly at max", {0, 0, 10}, {0, 0, -1}, 1.5f, "Far", 1.5f},
      {"sideways", {-5, 0, 4}, {1, 0, 0}, 100, "Aside", 7.5f},
      {"behind the origin is not hit", {0, 0, 9}, {0, 0, 1}, 100, nullptr, 0},
      {"no direction", {0, 0, 0}, {0, 0, 0}, 100, nullptr, 0},
  };
  const eng::Physics& physics = e->scene()->physics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = physics.ray_cast(c.origin, c.direction, c.max);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      // Also keeps the zero direction away from the normalize below, which would divide by its
      // length of zero.
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->volume->tag(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    const glm::vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::distance(hit->point, expected), 0.0f, 1e-4f);
  }

  // Hidden volumes are not seen, and the caster may pass over its own.
  e->scene()->find("Near")->hide();
  EXPECT_EQ(physics.ray_cast({0, 0, 0}, {0, 0, 1}, 100)->volume->tag(), "Mid");
  // The ray starts inside Mid, which would answer with distance 0. Passing over Mid, it reaches
  // Far's near side at 7.5, which is 2.5 away.
  const auto past_own = physics.ray_cast({0, 0, 5}, {0, 0, 1}, 100, e->scene()->find("Mid"));
  ASSERT_TRUE(past_own.has_value());
  EXPECT_EQ(past_own->volume->tag(), "Far");
  EXPECT_NEAR(past_own->distance, 2.5f, 1e-4f);
}

TEST(Physics, FindBodyLooksUpTheHolders) {
  auto e = test::engine_with_scene([](eng::Scene& s) {
    GameObject& robot = s.create("Robot");
    robot.add<eng::Body>();
    // Neither Hand nor Arm has a Body, so the search must climb two levels to reach the one on
    // Robot.
    s.create("Hand", &s.create("Arm", &robot));
    s.create("Loose");
  });
  eng::Scene& s = *e->scene();
  EXPECT_EQ(eng::find_body(*s.find("Hand")), s.find("Robot")->get<eng::Body>());
  EXPECT_EQ(eng::find_body(*s.find("Loose")), nullptr);
}

}  // namespace
