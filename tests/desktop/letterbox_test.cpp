#include <gtest/gtest.h>

#include "desktop/letterbox.h"
#include "tests/support/case_name.h"

namespace {

struct FitCase {
  glm::vec2 window;
  float scale;
  glm::vec2 origin;
  glm::vec2 frame;  // the canvas frame grown to the window's shape
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsTheAspectAndFillsTheWindow) {
  const FitCase& c = GetParam();
  const desk::Letterbox box = desk::Letterbox::fit(c.window);
  EXPECT_FLOAT_EQ(box.scale, c.scale);
  EXPECT_NEAR(box.origin.x, c.origin.x, 1e-3f);
  EXPECT_NEAR(box.origin.y, c.origin.y, 1e-3f);
  EXPECT_NEAR(box.frame.x, c.frame.x, 1e-2f);
  EXPECT_NEAR(box.frame.y, c.frame.y, 1e-2f);
  // The frame's corners land inside the window and map back.
  const glm::vec2 far_corner = box.to_window(box.frame);
  EXPECT_LE(far_corner.x, c.window.x + 1e-3f);
  EXPECT_LE(far_corner.y, c.window.y + 1e-3f);
  const glm::vec2 back = box.to_canvas(box.to_window({300.0f, 700.0f}));
  EXPECT_NEAR(back.x, 300.0f, 1e-3f);
  EXPECT_NEAR(back.y, 700.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(FitCase{{1920, 1080}, 1.0f, {0, 0}, {1920, 1080}},
                      FitCase{{1280, 720}, 2.0f / 3.0f, {0, 0}, {1920, 1080}},
                      FitCase{{1000, 1000}, 1000.0f / 1920.0f, {0, 0}, {1920, 1920}},  // taller: the frame too
                      FitCase{{3000, 1080}, 1.0f, {0, 0}, {3000, 1080}},               // wider: the frame too
                      FitCase{{844, 390}, 390.0f / 1080.0f, {0, 0}, {1080.0f * 844 / 390, 1080}},  // a phone
                      FitCase{{0, 0}, 1e-6f, {-0.00096f, -0.00054f}, {1920, 1080}}),  // minimised: no division by 0
    [](const auto& info) { return test::case_name(info.param.window.x, "by", info.param.window.y); });

}  // namespace
