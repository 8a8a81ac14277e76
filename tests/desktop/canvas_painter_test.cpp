// The canvas painter sorts a frame's quads into runs of one fill and texture: the
// picture must be the one drawn quad by quad in order, in fewer draws; a part of a
// quad left out because an opaque quad covers it changes no pixel. Skipped where no
// GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop/canvas_painter.h"
#include "desktop/session.h"
#include "tests/support/fixture.h"

namespace {

using Fill = desk::CanvasPainter::Fill;
using Quad = desk::CanvasPainter::Quad;
constexpr glm::ivec2 kSize{480, 270};  // a quarter of the reference frame each way

class CanvasPainting : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::engine_with_scene([](eng::Scene&) {});
    std::string why;
    session_ = desk::Session::open(*engine_, {.size = kSize, .hidden = true, .vsync = false, .sound = false}, why);
    if (!session_) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
    // A first frame drawn as every session draws one: what the driver makes once and
    // keeps is then made inside the session's own scope, where the leak checker looks away.
    test::run_frames(*engine_, 1);
    ASSERT_TRUE(painter_.init(why)) << why;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize.x, kSize.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  void TearDown() override {
    if (session_) {
      painter_.destroy();
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(1, &color_);
    }
    session_.reset();
  }

  // The quads over a grey ground, sent in one flush or one flush each; the pixels.
  std::vector<std::uint8_t> paint(const std::vector<Quad>& quads, bool flush_each) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize.x, kSize.y);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    painter_.begin(kSize, desk::Letterbox::fit(glm::vec2(kSize)));
    draws_ = 0;
    for (const Quad& q : quads) {
      painter_.add(q);
      if (flush_each) {
        painter_.flush();
        draws_ += painter_.draws();
      }
    }
    painter_.flush();
    draws_ += painter_.draws();
    glDisable(GL_BLEND);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize.x * kSize.y * 4));
    glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  static int largest_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
  }

  static Quad shape(glm::vec2 at, glm::vec2 size, Fill fill, glm::vec4 color) {
    Quad q{{at, at + size}, color, 20.0f, fill, 0.3f};
    q.blur = fill == Fill::Shadow ? 12.0f : 0.0f;
    q.rim = fill == Fill::Stripes ? 4.0f : 0.0f;
    return q;
  }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::Session> session_;
  desk::CanvasPainter painter_;
  GLuint fbo_ = 0, color_ = 0;
  int draws_ = 0;
};

TEST_F(CanvasPainting, RunsOfOneFillDrawThePictureOfTheQuadsInOrder) {
  // A row of buttons apart from each other (shadow, face, stripes), then a chain of
  // see-through ones each over the one before.
  std::vector<Quad> quads;
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 at{80.0f + 340.0f * static_cast<float>(i), 120.0f};
    quads.push_back(shape(at + glm::vec2(0.0f, 8.0f), {240.0f, 160.0f}, Fill::Shadow, {0, 0, 0, 0.5f}));
    quads.push_back(shape(at, {240.0f, 160.0f}, Fill::Solid, {0.2f, 0.5f, 0.9f, 1.0f}));
    quads.push_back(shape(at + glm::vec2(40.0f), {160.0f, 80.0f}, Fill::Stripes, {0.9f, 0.6f, 0.1f, 0.8f}));
  }
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 at{100.0f + 200.0f * static_cast<float>(i), 600.0f + 40.0f * static_cast<float>(i % 2)};
    quads.push_back(shape(at, {300.0f, 200.0f}, i % 2 ? Fill::Stripes : Fill::Solid, {0.1f * i, 0.8f, 0.3f, 0.6f}));
    quads.push_back(shape(at + glm::vec2(60.0f), {120.0f, 90.0f}, Fill::Shadow, {0, 0, 0, 0.6f}));
  }
  const auto in_order = paint(quads, true);
  const int one_each = draws_;
  const auto sorted = paint(quads, false);
  EXPECT_LE(largest_difference(in_order, sorted), 1);
  EXPECT_EQ(one_each, static_cast<int>(quads.size()));
  // The row's fills take a run each, which the chain's first face and shadow and its
  // second face join; from there each of the chain's quads lies over the one before.
  EXPECT_EQ(draws_, 3 + 9);
}

TEST_F(CanvasPainting, APartLeftOutUnderAnOpaqueFaceChangesNoPixel) {
  struct Case {
    const char* what;
    eng::Rect hidden;
  };
  const Case cases[] = {
      {"inside the face", {{420.0f, 300.0f}, {900.0f, 560.0f}}},
      {"all of the face but its rounded corners", {{388.0f, 268.0f}, {932.0f, 592.0f}}},
      {"beside the shadow: nothing left out", {{1500.0f, 100.0f}, {1700.0f, 300.0f}}},
  };
  const Quad face = shape({380.0f, 260.0f}, {560.0f, 340.0f}, Fill::Solid, {0.8f, 0.3f, 0.2f, 1.0f});
  Quad shadow = shape({380.0f, 272.0f}, {560.0f, 340.0f}, Fill::Shadow, {0, 0, 0, 0.5f});
  const auto whole = paint({shadow, face}, false);
  for (const Case& c : cases) {
    shadow.hidden = c.hidden;
    EXPECT_LE(largest_difference(whole, paint({shadow, face}, false)), 1) << c.what;
  }
}

}  // namespace
