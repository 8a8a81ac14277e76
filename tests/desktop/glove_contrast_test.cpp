// Every robot's gloves read against what lies behind them in the fight's own shots, at
// the normal contrast setting: for each look, at moments of a live round (robot B in
// reach, its attacks and their close-ups), each glove's drawn pixels against the same
// pixels with the gloves taken away, by relative luminance, at least 3:1. Skipped where
// no offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/png.h"
#include "desktop/session.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "tests/desktop/picture.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct Look {
  const char* name;
  int scene;  // a round of its own whose card does not hold the fight (no unlock)
  const char* robot;
};
constexpr Look kLooks[] = {{"robot A", 3, "Robo_A"},
                           {"Optimus", 3, "Robo_B"},
                           {"SW", 7, "Robo_B"},
                           {"Mirage", 11, "Robo_B"}};
// Frames of the round at which the picture is taken: robot B idling in reach, then
// its attacks as the fight's camera and the close-ups show them.
constexpr int kMoments[] = {180, 250, 330, 410, 490};
constexpr float kLeast = 3.0f;
// Fewer drawn pixels than this is a glove out of the picture or hidden.
constexpr int kSeenPixels = 40;

class GloveContrast : public ::testing::TestWithParam<Look> {
 protected:
  void SetUp() override {
    engine_ = test::game_engine();
    std::string why;
    session_ = desk::Session::open(*engine_, {.hidden = true, .vsync = false, .sound = false}, why);
    if (!session_) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
    engine_->load_now(GetParam().scene);
    eng::GameObject* robot = engine_->scene()->find(GetParam().robot);
    ASSERT_NE(robot, nullptr);
    for (const char* hand : {"Hand_R", "Hand_L"}) {
      eng::GameObject* h = robot->descendant(hand);
      ASSERT_NE(h, nullptr) << hand;
      gloves_.push_back(h);
    }
  }
  void TearDown() override {
    session_.reset();
    engine_.reset();
  }

  desk::Pixels shot() { return test::next_picture(*engine_, *session_, dir_); }

  // The pixels where `glove` is drawn: the picture with it painted a glowing key
  // colour no other surface has.
  std::vector<int> glove_pixels(eng::GameObject& glove) {
    eng::Visual& paint = *glove.get<eng::Visual>();
    const eng::Visual kept = paint;
    paint.color = {1.0f, 0.0f, 1.0f, 1.0f};
    paint.emissive = 1.0f;
    paint.shine = 0.0f;
    const desk::Pixels keyed = shot();
    paint.color = kept.color, paint.emissive = kept.emissive, paint.shine = kept.shine;
    std::vector<int> out;
    for (int i = 0; i < keyed.width * keyed.height; ++i) {
      const std::uint8_t* c = &keyed.rgba[static_cast<std::size_t>(i) * 4];
      if (c[0] > 240 && c[1] < 16 && c[2] > 240) out.push_back(i);
    }
    return out;
  }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::Session> session_;
  std::vector<eng::GameObject*> gloves_;
  test::TempDir dir_;
};

TEST_P(GloveContrast, EachGloveStandsOutFromWhatIsBehindIt) {
  const Look& look = GetParam();
  int measured = 0, ran = 0;
  double worst = 1e9;
  for (int moment : kMoments) {
    // The shots themselves run frames with the game's time held, so only these count.
    test::run_frames(*engine_, moment - ran);
    ran = moment;
    engine_->clock().set_scale(0.0f, "GloveContrast");
    std::vector<std::vector<int>> where;
    for (eng::GameObject* g : gloves_) where.push_back(glove_pixels(*g));
    const desk::Pixels with = shot();
    for (eng::GameObject* g : gloves_) g->set_shown(false);
    const desk::Pixels without = shot();
    for (eng::GameObject* g : gloves_) g->set_shown(true);
    for (std::size_t i = 0; i < gloves_.size(); ++i) {
      if (static_cast<int>(where[i].size()) < kSeenPixels) continue;
      double seen = 0.0, behind = 0.0;
      for (int p : where[i]) {
        seen += test::luminance(&with.rgba[static_cast<std::size_t>(p) * 4]);
        behind += test::luminance(&without.rgba[static_cast<std::size_t>(p) * 4]);
      }
      const double n = static_cast<double>(where[i].size());
      const double ratio = test::contrast_ratio(seen / n, behind / n);
      std::printf("%-8s frame %3d %s %5zu px  glove %.3f behind %.3f  %.2f:1\n", look.name, moment,
                  gloves_[i]->name().c_str(), where[i].size(), seen / n, behind / n, ratio);
      EXPECT_GE(ratio, kLeast) << look.name << "'s " << gloves_[i]->name() << " at frame " << moment;
      worst = std::min(worst, ratio);
      ++measured;
    }
    engine_->clock().set_scale(1.0f, "GloveContrast");
  }
  std::printf("%s: least %.2f:1 over %d gloves seen\n", look.name, worst, measured);
  EXPECT_GE(measured, 4) << "the gloves were hardly in the picture";
}

INSTANTIATE_TEST_SUITE_P(Looks, GloveContrast, ::testing::ValuesIn(kLooks),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

}  // namespace
