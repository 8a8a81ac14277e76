#include <gtest/gtest.h>

#include "desktop/camera_view.h"
#include "engine/scene/game_object.h"
#include "tests/support/case_name.h"

namespace {

glm::vec3 in_eye(const glm::mat4& view, glm::vec3 world) { return glm::vec3(view * glm::vec4(world, 1.0f)); }

struct ViewCase {
  float yaw;
  glm::vec3 forward, right;
};

class CameraView : public ::testing::TestWithParam<ViewCase> {};

// GL's eye looks down -z with +x right: what lies along the camera's own forward must
// come out at -z, its own right at +x, and world up at +y.
TEST_P(CameraView, ForwardIsAheadRightIsRightUpIsUp) {
  const ViewCase& c = GetParam();
  const glm::vec3 at{2.0f, 1.5f, -3.0f};
  const glm::mat4 view = desk::camera_view(at, eng::yaw_rotation(c.yaw));
  const glm::vec3 ahead = in_eye(view, at + c.forward * 5.0f);
  EXPECT_NEAR(ahead.z, -5.0f, 1e-4f);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
  EXPECT_NEAR(in_eye(view, at + c.right).x, 1.0f, 1e-4f);
  EXPECT_NEAR(in_eye(view, at + glm::vec3(0, 1, 0)).y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Yaws, CameraView,
                         ::testing::Values(ViewCase{0.0f, {0, 0, 1}, {1, 0, 0}},
                                           ViewCase{90.0f, {1, 0, 0}, {0, 0, -1}},
                                           ViewCase{180.0f, {0, 0, -1}, {-1, 0, 0}}),
                         [](const auto& info) { return test::case_name("yaw", info.param.yaw); });

TEST(CameraProjection, OutOfRangeSettingsStillGiveAFiniteMatrix) {
  const glm::mat4 p = desk::camera_projection(0.0f, 0.0f, 0.0f, -1.0f);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

}  // namespace
