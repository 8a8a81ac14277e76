// The built game takes screenshots offscreen (SDL's offscreen video driver on Mesa),
// and the pictures show what the scenes hold: the robots in their colours where the
// camera sees them, every live button and health bar where the canvas puts it. The
// same commands run in this process say where everything is. Where no offscreen
// GL ES 3.0 context can be had, the cases are skipped, not failed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/console.h"
#include "desktop/camera_view.h"
#include "desktop/png.h"
#include "engine/scene/camera.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kNoDesktopHere = 3;  // the binary's status when it cannot open GL here
constexpr glm::vec2 kShotSize{1280.0f, 720.0f};

struct ShotCase {
  const char* name;
  int scene;
  const char* script;  // console commands run before the frames
  int frames;
  std::vector<const char*> robots;  // roots of robots that must be seen
  bool health_bars;                 // the scene must show live sliders
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

glm::vec3 rgb(const desk::Pixels& p, glm::ivec2 at) {
  const std::uint8_t* c = p.at(std::clamp(at.x, 0, p.width - 1), std::clamp(at.y, 0, p.height - 1));
  return glm::vec3(c[0], c[1], c[2]) / 255.0f;
}

// Spread of brightness over a rectangle of the shot: 0 for one flat colour.
float spread(const desk::Pixels& p, glm::ivec2 lo, glm::ivec2 hi) {
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = std::max(lo.y, 0); y < std::min(hi.y, p.height); ++y)
    for (int x = std::max(lo.x, 0); x < std::min(hi.x, p.width); ++x) {
      const glm::vec3 c = rgb(p, {x, y});
      const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
      sum += l, sum2 += l * l, ++n;
    }
  if (n == 0) return 0.0f;
  const double mean = sum / n;
  return static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - mean * mean)));
}

// Hue without brightness: lit and shaded faces of one part agree on it.
glm::vec3 chroma(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }

class Screenshots : public ::testing::TestWithParam<ShotCase> {
 protected:
  // Runs the binary; false (and the case skipped) when there is no GL here.
  bool shoot(desk::Pixels& out) {
    const ShotCase& c = GetParam();
    const std::string script = dir_.file("script.txt"), png = dir_.file("shot.png");
    std::ofstream(script) << c.script;
    // The leak checker's exit scan trips over the thread storage of the GL driver's
    // unloaded modules (a fault of the checker); the in-process render tests keep
    // the leak check on the same session code.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
    const test::RunResult r = test::run_ringbots(
        {"--screenshot", png, "--frames", std::to_string(c.frames), "--scene", std::to_string(c.scene), "--script",
         script, "--quiet"},
        "", {"SDL_VIDEODRIVER=offscreen", asan_options});
    if (r.status == kNoDesktopHere) return false;
    EXPECT_EQ(r.status, 0) << r.err;
    auto p = desk::read_png(png);
    EXPECT_TRUE(p.has_value()) << "no PNG written: " << r.err;
    if (!p) return false;
    out = std::move(*p);
    return true;
  }

  // The same commands in this process, to know where things are.
  std::unique_ptr<eng::Engine> twin() {
    const ShotCase& c = GetParam();
    auto e = test::game_engine();
    e->load_now(c.scene);
    app::Console console(*e);
    std::istringstream lines(c.script);
    for (std::string line; std::getline(lines, line);) console.run(line);
    test::run_frames(*e, c.frames);
    return e;
  }

  test::TempDir dir_;
};

TEST_P(Screenshots, ShowTheRobotsTheButtonsAndTheHealthBars) {
  const ShotCase& c = GetParam();
  desk::Pixels shot;
  if (!shoot(shot)) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  EXPECT_GT(spread(shot, {0, 0}, {1280, 720}), 0.05f) << "the whole picture is one colour";

  const auto e = twin();
  const eng::Scene& scene = *e->scene();
  const float scale = kShotSize.x / eng::Canvas::reference.x;

  // Each robot: its parts' centres, projected by the main camera, show the parts' hues.
  const eng::Camera* cam = scene.main_camera();
  ASSERT_NE(cam, nullptr);
  const glm::mat4 view_proj = desk::camera_projection(cam->fov, kShotSize.x / kShotSize.y, cam->near_plane,
                                                      cam->far_plane) *
                              desk::camera_view(cam->object().position(), cam->object().rotation());
  for (const char* name : c.robots) {
    const eng::GameObject* robot = scene.find(name);
    ASSERT_NE(robot, nullptr) << name;
    int seen = 0, parts = 0;
    for (const eng::Component* comp : scene.components()) {
      const auto* v = dynamic_cast<const eng::Visual*>(comp);
      if (!v || !v->live() || v->emissive > 0.0f) continue;
      bool part_of = false;
      for (const eng::GameObject* o = &v->object(); o && !part_of; o = o->parent()) part_of = o == robot;
      if (!part_of) continue;
      const glm::vec4 clip = view_proj * glm::vec4(v->object().position(), 1.0f);
      if (clip.w <= 0.0f || std::fabs(clip.x) > clip.w || std::fabs(clip.y) > clip.w) continue;
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      const glm::ivec2 px{static_cast<int>((ndc.x * 0.5f + 0.5f) * kShotSize.x),
                          static_cast<int>((0.5f - ndc.y * 0.5f) * kShotSize.y)};
      ++parts;
      if (glm::length(chroma(rgb(shot, px)) - chroma(glm::vec3(v->color))) < 0.12f) ++seen;
    }
    ASSERT_GT(parts, 3) << name << " is not in view";
    // Parts hide one another (a robot seen from behind hides its front), the canvas
    // covers some and shade tints others: a third must show. A robot drawn elsewhere,
    // or not at all, shows next to none.
    EXPECT_GE(seen * 3, parts) << name << ": " << seen << " of " << parts << " parts seen in their colour";
    EXPECT_GE(seen, 3) << name;
  }

  // Every live button and slider: not one flat colour over its rectangle.
  int buttons = 0, sliders = 0;
  for (const eng::Component* comp : scene.components()) {
    const auto* w = dynamic_cast<const eng::Widget*>(comp);
    const bool button = dynamic_cast<const eng::Button*>(comp), slider = dynamic_cast<const eng::Slider*>(comp);
    if (!w || !w->live() || !(button || slider)) continue;
    const eng::Rect r = w->rect();
    if (r.max.x - r.min.x < 30.0f || r.max.y - r.min.y < 12.0f) continue;
    const glm::ivec2 lo(r.min * scale), hi(r.max * scale);
    EXPECT_GT(spread(shot, lo, hi), 0.03f) << w->object().name() << " looks blank";
    (button ? buttons : sliders) += 1;
  }
  EXPECT_GT(buttons, 0);
  if (c.health_bars) {
    EXPECT_GE(sliders, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Screenshots,
    ::testing::Values(ShotCase{"MainMenu", 0, "set pref.Once 1\nscene 0\n", 20, {"RobotA"}, false},
                      ShotCase{"Selection", 1, "", 20, {"MyRobot"}, false},
                      ShotCase{"Fight", 3, "", 90, {"Robo_A", "Robo_B"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
