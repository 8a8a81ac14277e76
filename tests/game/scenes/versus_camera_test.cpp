// The versus camera: the fit puts every corner of what it frames inside the picture's
// window, as near as the window allows; in the versus fight the robots stay in the
// space between both players' blocks and below the banner, on a wide monitor, an old
// 4:3 one and a phone's wide screen, as they walk in and trade blows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/console.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/assets/tags.h"
#include "game/rounds.h"
#include "game/scenes/versus_camera.h"
#include "tests/support/fixture.h"

namespace {

using game::framing::Bounds;
using game::scenes::PictureWindow;

// Where the corners of `box` land in the picture of `shot`: the least and most across
// and up, and whether all lie in front of the lens.
struct Landed {
  glm::vec2 min{1e9f}, max{-1e9f};
  bool in_front = true;
};
Landed land(const eng::Camera::Shot& shot, float aspect, const Bounds& box) {
  const glm::quat back = glm::inverse(shot.rotation);
  const float t = std::tan(glm::radians(shot.fov) * 0.5f);
  Landed l;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 q{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z};
    const glm::vec3 local = back * (q - shot.position);
    if (local.z <= 0.0f) l.in_front = false;
    const glm::vec2 at{local.x / (local.z * t * aspect), local.y / (local.z * t)};
    l.min = glm::min(l.min, at);
    l.max = glm::max(l.max, at);
  }
  return l;
}

Bounds box(glm::vec3 min, glm::vec3 max) {
  Bounds b;
  b.add(min);
  b.add(max);
  return b;
}

TEST(VersusCamera, TheFitKeepsEveryCornerInsideTheWindowAndTouchesItsTightEdges) {
  struct Case {
    const char* what;
    Bounds pair;
    PictureWindow window;
    float yaw, pitch, fov, aspect;
  };
  const Case cases[] = {
      {"on their marks, a wide monitor's space", box({-2.6f, 0.0f, -2.9f}, {-1.4f, 2.4f, 4.6f}),
       {{-0.42f, -0.96f}, {0.42f, 0.12f}}, -80.0f, 8.0f, 60.0f, 16.0f / 9.0f},
      {"at close quarters, an old monitor's", box({-2.5f, 0.0f, 0.2f}, {-1.3f, 2.5f, 3.4f}),
       {{-0.42f, -0.97f}, {0.42f, 0.15f}}, -80.0f, 8.0f, 60.0f, 4.0f / 3.0f},
      {"a phone's wide screen, the wide arena lens", box({-3.0f, 0.0f, -1.0f}, {0.5f, 2.4f, 3.0f}),
       {{-0.52f, -0.95f}, {0.52f, 0.1f}}, -45.0f, 8.0f, 80.0f, 2.16f},
      {"a window off the middle, looking down steeply", box({1.0f, 0.0f, 1.0f}, {2.0f, 3.0f, 2.0f}),
       {{0.1f, -0.9f}, {0.8f, -0.2f}}, 30.0f, 25.0f, 50.0f, 16.0f / 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Camera::Shot shot = game::scenes::fit_in_window(c.pair, c.window, c.yaw, c.pitch, c.fov, c.aspect);
    const Landed l = land(shot, c.aspect, c.pair);
    ASSERT_TRUE(l.in_front);
    constexpr float kEps = 1e-3f;
    EXPECT_GE(l.min.x, c.window.min.x - kEps);
    EXPECT_LE(l.max.x, c.window.max.x + kEps);
    EXPECT_GE(l.min.y, c.window.min.y - kEps);
    EXPECT_LE(l.max.y, c.window.max.y + kEps);
    // As near as it can be: one direction spans the window from edge to edge.
    const bool across = std::abs(l.min.x - c.window.min.x) < kEps && std::abs(l.max.x - c.window.max.x) < kEps;
    const bool up = std::abs(l.min.y - c.window.min.y) < kEps && std::abs(l.max.y - c.window.max.y) < kEps;
    EXPECT_TRUE(across || up) << "across " << l.min.x << ".." << l.max.x << ", up " << l.min.y << ".." << l.max.y;
    // Square to the yaw given, tilted down by the pitch.
    const glm::vec3 look = shot.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::degrees(std::asin(-look.y)), c.pitch, 0.01f);
    EXPECT_NEAR(glm::degrees(std::atan2(look.x, look.z)), c.yaw, 0.01f);
  }
}

TEST(VersusCamera, TheRobotsStayBetweenTheBlocksAsTheyWalkInAndTradeBlows) {
  for (const glm::vec2 frame : {glm::vec2(1920.0f, 1080.0f), glm::vec2(1920.0f, 1440.0f), glm::vec2(2337.0f, 1080.0f)}) {
    SCOPED_TRACE(std::to_string(frame.x) + " x " + std::to_string(frame.y));
    game::reset_program_state();
    auto engine = test::game_engine();
    engine->load_now(game::scene_no::kVersus);
    eng::Scene& scene = *engine->scene();
    scene.find_component<eng::Canvas>()->frame = frame;
    app::Console console(*engine);
    const auto* framer = scene.find_component<game::scenes::VersusCamera>();
    ASSERT_NE(framer, nullptr);
    const eng::Camera* camera = scene.main_camera();
    const eng::GameObject* a = scene.find_with_tag(game::tags::Robo_ACol);
    const eng::GameObject* b = scene.find_with_tag(game::tags::Robo_BCol);
    const auto check = [&](const char* when) {
      const PictureWindow w = framer->window();
      EXPECT_GT(w.min.x, -0.7f) << "player 1's block takes the left side";
      EXPECT_LT(w.max.x, 0.7f) << "player 2's block takes the right side";
      const eng::Camera::Shot shot = camera->picture();
      for (const eng::GameObject* robot : {a, b}) {
        const Landed l = land(shot, frame.x / frame.y, game::framing::bounds_of(*robot));
        EXPECT_TRUE(l.in_front && l.min.x >= w.min.x - 1e-3f && l.max.x <= w.max.x + 1e-3f &&
                    l.min.y >= w.min.y - 1e-3f && l.max.y <= w.max.y + 1e-3f)
            << robot->name() << " " << when << ": across " << l.min.x << ".." << l.max.x << " of " << w.min.x << ".."
            << w.max.x << ", up " << l.min.y << ".." << l.max.y << " of " << w.min.y << ".." << w.max.y;
      }
    };
    console.run("frames 2");
    check("on their marks");
    console.run("press Proceed");
    console.run("press P2_Forward");
    for (int i = 0; i < 8; ++i) {
      console.run("frames 15");
      check("walking in");
    }
    console.run("release Proceed");
    console.run("release P2_Forward");
    for (const char* blow : {"P2_Kick", "R_punch", "P2_LegSweep", "Kick", "P2_InvertedKick"}) {
      console.run(std::string("press ") + blow);
      console.run("frames 4");
      console.run(std::string("release ") + blow);
      for (int i = 0; i < 6; ++i) {
        console.run("frames 10");
        check(blow);
      }
    }
  }
}

}  // namespace
