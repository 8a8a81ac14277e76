// The renderer on a scene of the test's own: a hidden session draws into an offscreen
// target, and the picture is read back. Skipped where no GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>

#include "desktop/png.h"
#include "desktop/renderer.h"
#include "desktop/session.h"
#include "engine/scene/camera.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::Visual;

// Two robots of boxes on a lit floor, seen from behind robot A's side; a health bar,
// a title, a button with a key hint and a pictured panel on the canvas.
void build_ring(eng::Scene& s) {
  auto& cam = s.create("Main Camera");
  cam.local_position = {0.0f, 2.2f, -7.0f};
  cam.face({0.0f, 1.0f, 0.0f});
  cam.add<eng::Camera>().fov = 50.0f;

  auto& floor = s.create("Floor").add<Visual>();
  floor.size = {9.0f, 0.3f, 9.0f};
  floor.center = {0.0f, -0.15f, 0.0f};
  floor.color = {0.35f, 0.38f, 0.45f, 1.0f};
  auto robot = [&](const char* name, float x, glm::vec4 color) {
    auto& root = s.create(name);
    root.local_position = {x, 0.0f, 0.0f};
    auto part = [&](const char* part_name, Visual::Mesh mesh, glm::vec3 at, glm::vec3 size) {
      auto& v = s.create(part_name, &root).add<Visual>();
      v.mesh = mesh;
      v.object().local_position = at;
      v.size = size;
      v.color = color;
    };
    part("Body", Visual::Mesh::Box, {0.0f, 1.2f, 0.0f}, {0.8f, 1.0f, 0.5f});
    part("Head", Visual::Mesh::Sphere, {0.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    part("LegL", Visual::Mesh::Cylinder, {-0.2f, 0.35f, 0.0f}, {0.25f, 0.7f, 0.25f});
    part("LegR", Visual::Mesh::Cylinder, {0.2f, 0.35f, 0.0f}, {0.25f, 0.7f, 0.25f});
    auto& eye = s.create("Eye", &root).add<Visual>();
    eye.object().local_position = {0.0f, 2.05f, -0.24f};
    eye.size = {0.3f, 0.08f, 0.04f};
    eye.color = {0.3f, 1.0f, 1.0f, 1.0f};
    eye.emissive = 1.0f;
  };
  robot("RobotA", -1.3f, {0.85f, 0.15f, 0.12f, 1.0f});
  robot("RobotB", 1.3f, {0.15f, 0.35f, 0.9f, 1.0f});
  auto& spark = s.create("Spark").add<eng::ParticleEffect>();
  spark.object().local_position = {0.0f, 1.5f, 0.0f};
  spark.play();

  auto& canvas = s.create("Canvas");
  canvas.add<eng::Canvas>();
  auto& bar = s.create("HealthA", &canvas).add<eng::Slider>();
  bar.anchor = {0.0f, 0.0f};
  bar.offset = {360.0f, 60.0f};
  bar.size = {600.0f, 44.0f};
  bar.value = 0.75f;
  auto& title = s.create("Title", &canvas).add<eng::Text>();
  title.anchor = {0.5f, 0.0f};
  title.offset = {0.0f, 150.0f};
  title.size = {900.0f, 100.0f};
  title.text = "ROUND 1";
  title.font_size = 80.0f;
  auto& punch = s.create("Punch", &canvas).add<eng::Button>();
  punch.anchor = {1.0f, 1.0f};
  punch.offset = {-200.0f, -200.0f};
  punch.size = {220.0f, 220.0f};
  punch.label = "PUNCH";
  punch.key_hint = std::string(1, 'J');  // g++ 12 at -O2 misreads a one-letter literal here
  auto& panel = s.create("Panel", &canvas).add<eng::Image>();
  panel.anchor = {0.0f, 1.0f};
  panel.offset = {220.0f, -160.0f};
  panel.size = {300.0f, 180.0f};
  panel.picture = {"MoveShop"};
}

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::engine_with_scene(build_ring);
    std::string why;
    session_ = desk::Session::open(*engine_, {.hidden = true, .vsync = false, .sound = false}, why);
    if (!session_) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
  }
  void TearDown() override {
    session_.reset();
    engine_.reset();
  }

  desk::Pixels shot(int frames = 2) {
    test::run_frames(*engine_, frames);
    std::string why;
    const std::string path = dir_.file("shot.png");
    EXPECT_TRUE(session_->write_png(path, why)) << why;
    if (const char* keep = std::getenv("RINGBOTS_KEEP_SHOT")) session_->write_png(keep, why);
    auto p = desk::read_png(path);
    EXPECT_TRUE(p.has_value());
    return p ? *p : desk::Pixels{};
  }

  // Canvas reference pixels to screenshot pixels (1280 x 720: two thirds).
  static glm::ivec2 px(float x, float y) { return {static_cast<int>(x * 2.0f / 3.0f), static_cast<int>(y * 2.0f / 3.0f)}; }
  static glm::vec3 rgb(const desk::Pixels& p, glm::ivec2 at) {
    const std::uint8_t* c = p.at(at.x, at.y);
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
  }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::Session> session_;
  test::TempDir dir_;
};

TEST_F(Render, RobotsStandOnTheirSidesInTheirColours) {
  const desk::Pixels p = shot();
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  // Robot A stands at -x: the camera's left, so the picture's left.
  bool red_left = false, blue_right = false;
  for (int x = 300; x < 620; ++x) {
    const glm::vec3 c = rgb(p, {x, 360});
    red_left |= c.r > 0.35f && c.r > 2.0f * c.b;
  }
  for (int x = 660; x < 980; ++x) {
    const glm::vec3 c = rgb(p, {x, 360});
    blue_right |= c.b > 0.35f && c.b > 2.0f * c.r;
  }
  EXPECT_TRUE(red_left);
  EXPECT_TRUE(blue_right);
}

TEST_F(Render, HealthBarFillsItsFraction) {
  const desk::Pixels p = shot();
  // The slider spans x 60..660 of the reference frame at y 60; 75% is filled.
  const glm::vec3 full = rgb(p, px(300.0f, 60.0f)), spent = rgb(p, px(600.0f, 60.0f));
  EXPECT_GT(full.g, 0.4f);
  EXPECT_GT(full.g, spent.g + 0.2f);
}

TEST_F(Render, HeldButtonLooksPressed) {
  const glm::ivec2 face = px(1720.0f, 860.0f);
  const glm::vec3 up = rgb(shot(), face);
  engine_->scene()->find("Punch")->get<eng::Button>()->held = true;
  const glm::vec3 down = rgb(shot(), face);
  EXPECT_GT(up.b, 0.4f);
  EXPECT_LT(down.b, up.b - 0.1f);
}

// A shown button whose press would be refused now is greyed, and looks itself again
// once its gate opens.
TEST_F(Render, ButtonThatWouldRefuseItsPressLooksNotReady) {
  const glm::ivec2 face = px(1720.0f, 860.0f);
  const glm::vec3 ready = rgb(shot(), face);
  bool open = false;
  engine_->scene()->find("Punch")->get<eng::Button>()->ready_when = [&open] { return open; };
  const glm::vec3 waiting = rgb(shot(), face);
  open = true;
  const glm::vec3 again = rgb(shot(), face);
  EXPECT_GT(ready.b - ready.r, 0.4f);
  EXPECT_LT(waiting.b - waiting.r, 0.2f);
  EXPECT_NEAR(again.b, ready.b, 0.02f);
}

// A press it refuses answers for a moment, then the button stands as it stood: in full
// motion it shakes aside (its face leaves where it was drawn); with reduced motion it
// stays where it is and its face flashes.
TEST_F(Render, ARefusedPressShakesTheButtonBrieflyOrWithReducedMotionFlashesIt) {
  auto* punch = engine_->scene()->find("Punch")->get<eng::Button>();
  auto* canvas = engine_->scene()->find("Canvas")->get<eng::Canvas>();
  punch->ready_when = [] { return false; };
  const glm::ivec2 lo = px(1540.0f, 740.0f), hi = px(1900.0f, 1020.0f);
  auto differs = [&](const desk::Pixels& a, const desk::Pixels& b, glm::ivec2 at) {
    return glm::length(rgb(a, at) - rgb(b, at)) > 0.1f;
  };
  // The button's face and rim, with a pixel's rounding to spare.
  const eng::Rect r = punch->rect();
  const glm::ivec2 face_lo = px(r.min.x - 6.0f, r.min.y - 6.0f), face_hi = px(r.max.x + 6.0f, r.max.y + 6.0f);
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    canvas->reduced_motion = reduced;
    const desk::Pixels still = shot();
    punch->press();
    punch->release();
    const desk::Pixels answered = shot();
    const desk::Pixels after = shot(30);
    // Changed pixels on the button's face, and off it.
    int on_face = 0, off_face = 0, changed_after = 0;
    for (int y = lo.y; y < hi.y; ++y)
      for (int x = lo.x; x < hi.x; ++x) {
        const bool drawn = x >= face_lo.x && x <= face_hi.x && y >= face_lo.y && y <= face_hi.y;
        if (differs(still, answered, {x, y})) ++(drawn ? on_face : off_face);
        changed_after += differs(still, after, {x, y});
      }
    EXPECT_GT(on_face, 300);
    if (reduced)
      EXPECT_EQ(off_face, 0);
    else
      EXPECT_GT(off_face, 100);
    EXPECT_EQ(changed_after, 0);
  }
}

TEST_F(Render, HiddenWidgetsAreNotDrawn) {
  const glm::ivec2 face = px(1720.0f, 860.0f);
  const glm::vec3 shown = rgb(shot(), face);
  engine_->scene()->find("Punch")->hide();
  const glm::vec3 hidden = rgb(shot(), face);
  EXPECT_GT(glm::length(shown - hidden), 0.2f);
}

TEST_F(Render, AdOverlayCoversTheGameWhileShowing) {
  engine_->ads().show_rewarded([](bool, const std::string&) {});
  const desk::Pixels p = shot();
  // Dimmed everywhere outside the card.
  const glm::vec3 corner = rgb(p, px(1700.0f, 100.0f));
  EXPECT_LT(glm::length(corner), 0.25f);
}

TEST_F(Render, PlayingParticlesGlowAndStoppedOnesDoNot) {
  auto* spark = engine_->scene()->find("Spark")->get<eng::ParticleEffect>();
  // The spark sits between the robots, at the middle of the picture's width.
  auto glow = [&](const desk::Pixels& p) {
    float sum = 0.0f;
    for (int y = 300; y < 420; y += 4)
      for (int x = 600; x < 680; x += 4) sum += glm::length(rgb(p, {x, y}));
    return sum;
  };
  const float playing = glow(shot());
  spark->stop();
  const float stopped = glow(shot());
  EXPECT_GT(playing, stopped * 1.2f);
}

// The 3D view drawn at 0.6 of the window's pixels, or anti-aliased, and put into the
// window: the 3D changes, the canvas over it keeps the window's resolution, pixel for
// pixel (here inside the button's face, around its label).
TEST_F(Render, TheCanvasKeepsFullResolutionWhateverThe3DViewsPixels) {
  const desk::Pixels full = shot();
  auto differing = [&](const desk::Pixels& other, glm::ivec2 lo, glm::ivec2 hi) {
    int n = 0;
    for (int y = lo.y; y < hi.y; ++y)
      for (int x = lo.x; x < hi.x; ++x)
        if (glm::length(rgb(full, {x, y}) - rgb(other, {x, y})) > 0.0f) ++n;
    return n;
  };
  const glm::ivec2 face_lo = px(1650.0f, 840.0f), face_hi = px(1790.0f, 920.0f);
  using Antialias = eng::ViewQuality::Antialias;
  for (const eng::ViewQuality& q : {eng::ViewQuality{.scale_fixed = 0.6f, .antialias = Antialias::Off},
                                     eng::ViewQuality{.scale_fixed = 1.0f, .antialias = Antialias::On}}) {
    engine_->app().view_quality = q;
    const desk::Pixels p = shot();
    EXPECT_GT(differing(p, {0, 0}, {1280, 720}), 1000) << q.scale_fixed;
    EXPECT_EQ(differing(p, face_lo, face_hi), 0) << q.scale_fixed;
  }
  EXPECT_FLOAT_EQ(session_->renderer().view_scale().scale(), 1.0f);
}

// A small screen's least text size grows every text as far as its box holds it, and
// no further; big words keep their size.
TEST_F(Render, SmallTextsGrowTowardsTheLeastSizeAsFarAsTheirBoxesHoldThem) {
  eng::GameObject* canvas = engine_->scene()->find("Canvas");
  ASSERT_NE(canvas, nullptr);
  struct Case {
    const char* name;
    const char* words;
    glm::vec2 box;
    float font_size;
    float least;   // reference pixels; 0: none
    float at_least, at_most;  // the size drawn
  };
  static const Case kCases[] = {
      {"Roomy", "CASH", {600, 120}, 24, 40, 40, 40},
      {"RoomyUnasked", "CASH", {600, 120}, 24, 0, 24, 24},
      {"Narrow", "FORWARD", {160, 120}, 24, 40, 24, 39},  // grows to its width, not past it
      {"Low", "CASH", {600, 34}, 24, 40, 24, 39},         // and to its height
      {"Shrunk", "MANY WORDS IN A LINE", {120, 60}, 24, 40, 1, 24},
  };
  for (const Case& c : kCases) {
    auto& t = engine_->scene()->create(c.name, canvas).add<eng::Text>();
    t.anchor = {0.5f, 0.5f};
    t.size = c.box;
    t.text = c.words;
    t.font_size = c.font_size;
  }
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    engine_->app().least_text_size = c.least;
    for (const Case& other : kCases) {
      eng::GameObject* o = engine_->scene()->find_any(other.name);
      if (&other == &c) o->show(); else o->hide();
    }
    test::run_frames(*engine_, 1);
    const auto& drawn = session_->renderer().widgets().drawn_texts();
    const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == c.words; });
    ASSERT_NE(it, drawn.end());
    EXPECT_GE(it->size, c.at_least - 0.5f);
    EXPECT_LE(it->size, c.at_most + 0.5f);
    EXPECT_LE(it->quad.max.x - it->quad.min.x, c.box.x + 1.0f);
    const auto title = std::find_if(drawn.begin(), drawn.end(), [](const auto& d) { return d.text == "ROUND 1"; });
    ASSERT_NE(title, drawn.end());
    EXPECT_FLOAT_EQ(title->size, 80.0f);
  }
}

TEST_F(Render, ChangingTextsDoNotPileUpTextures) {
  auto* title = engine_->scene()->find("Title")->get<eng::Text>();
  for (int i = 0; i < 400; ++i) {
    title->text = "TIME " + std::to_string(i);
    test::run_frames(*engine_, 1);
  }
  // One text per frame lives only as long as the cache keeps unused ones.
  EXPECT_LE(session_->renderer().texts().size(), desk::TextCache::kKeepFrames + 10);
  // Once the counting stops, the atlases that held only its old texts are freed.
  test::run_frames(*engine_, static_cast<int>(desk::TextCache::kKeepFrames) + 2);
  EXPECT_LE(session_->renderer().texts().size(), 4u);
  EXPECT_LE(session_->renderer().texts().atlases(), 2u);
}

}  // namespace

namespace {

// A warning about the save shows across the top for a while, once.
TEST_F(Render, ASaveWarningShowsOnScreenOnceThenGoes) {
  const glm::ivec2 strip = px(960.0f, 24.0f);  // inside the strip, above its line of text
  const glm::vec3 plain = rgb(shot(), strip);
  engine_->log().warn("prefs: a warning", "The save is in use by another copy of RingBots: this copy plays on without saving");
  const glm::vec3 told = rgb(shot(), strip);
  EXPECT_GT(glm::length(told - plain), 0.1f);
  EXPECT_LT(glm::length(told - glm::vec3(0.12f, 0.1f, 0.08f)), 0.1f) << told.r << " " << told.g << " " << told.b;
  test::run_frames(*engine_, 2, desk::Renderer::kNoticeSeconds / 2.0 + 0.1);  // long frames: the time passes
  EXPECT_LT(glm::length(rgb(shot(), strip) - plain), 0.02f);
  EXPECT_LT(glm::length(rgb(shot(), strip) - plain), 0.02f) << "not again";
}

}  // namespace
