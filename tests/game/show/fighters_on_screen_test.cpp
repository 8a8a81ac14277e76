// Where the robots are drawn on the canvas: a robot left of the lens is on the
// screen's left, one below the eye in its lower half, at a desktop's frame and at a
// phone's wider one; and of the places offered, the one clear of both is chosen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "game/show/fighters_on_screen.h"
#include "tests/support/fixture.h"

namespace {

// A robot of one box a metre on a side standing on the floor at `x`.
eng::GameObject& robot(eng::Scene& s, const char* name, float x) {
  eng::GameObject& root = s.create(name);
  root.local_position = {x, 0.0f, 0.0f};
  eng::GameObject& body = s.create(std::string(name) + "Body", &root);
  body.local_position = {0.0f, 0.5f, 0.0f};
  body.add<eng::Visual>();
  return root;
}

eng::Rect rect(glm::vec2 min, glm::vec2 max) { return {min, max}; }

class FightersOnScreenAt : public ::testing::TestWithParam<glm::vec2> {};

TEST_P(FightersOnScreenAt, PutsEachRobotWhereTheCameraDrawsIt) {
  eng::GameObject *a = nullptr, *b = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) {
    a = &robot(s, "A", -2.0f);
    b = &robot(s, "B", 2.0f);
  });
  const glm::vec2 frame = GetParam();
  // Ten metres back, two up, looking along +z: the robots stand below the eye.
  const eng::Camera::Shot shot{{0.0f, 2.0f, -10.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 40.0f};
  const game::FightersOnScreen seen(shot, frame, *a, *b);
  const float w = frame.x, h = frame.y;

  EXPECT_EQ(seen.frame(), frame);
  const glm::vec2 left = seen.covered(rect({0, 0}, {w / 2, h}));
  const glm::vec2 right = seen.covered(rect({w / 2, 0}, {w, h}));
  EXPECT_NEAR(left.x, 1.0f, 1e-6f);
  EXPECT_NEAR(left.y, 0.0f, 1e-6f);
  EXPECT_NEAR(right.x, 0.0f, 1e-6f);
  EXPECT_NEAR(right.y, 1.0f, 1e-6f);
  EXPECT_EQ(seen.covered(rect({0, 0}, {w, h / 2})), glm::vec2(0.0f));
  EXPECT_NEAR(seen.most_covered(rect({0, h / 2}, {w, h})), 1.0f, 1e-6f);
  // A rectangle up to robot a's middle takes about half of it.
  const float middle_a = (1.0f - 2.0f / (10.0f * std::tan(glm::radians(20.0f)) * w / h)) * 0.5f * w;
  EXPECT_NEAR(seen.covered(rect({0, 0}, {middle_a, h})).x, 0.5f, 0.1f);

  // Of three places for a card, over robot a, over robot b and between them above
  // their heads, the last; with nothing clear, the first of the least covered.
  const glm::vec2 card{w * 0.2f, h * 0.3f};
  const glm::vec2 over_a{w * 0.35f, h * 0.6f}, over_b{w * 0.65f, h * 0.6f}, above{w * 0.5f, h * 0.2f};
  const glm::vec2 places[] = {over_a, over_b, above};
  EXPECT_EQ(seen.clearest(places, card), above);
  const glm::vec2 covering[] = {over_b, over_a};
  EXPECT_EQ(seen.clearest(covering, card), over_b);
}

INSTANTIATE_TEST_SUITE_P(Frames, FightersOnScreenAt,
                         ::testing::Values(glm::vec2(1920.0f, 1080.0f), glm::vec2(2338.0f, 1080.0f)),
                         [](const auto& info) { return info.param.x > 2000.0f ? "Phone" : "Desktop"; });

}  // namespace
