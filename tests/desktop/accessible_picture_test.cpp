// The fight as drawn with the player's settings for seeing: contrast ratios measured
// from the picture (each robot, the gloves and every fight control against what is
// behind them, with the thing itself hidden for the second picture), health bars told
// apart by words, and texts that keep to their widgets at every text size. Skipped
// where no offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/console.h"
#include "desktop/png.h"
#include "desktop/renderer.h"
#include "desktop/session.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/settings/settings.h"
#include "tests/desktop/picture.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using test::luminance;

class SeenFight : public ::testing::Test {
 protected:
  // Round 1 as robot B stands in reach, frozen so that every picture shows one moment.
  void open(bool high_contrast, int text_size = 100) {
    engine_ = test::game_engine();
    game::settings::set_high_contrast(*engine_, high_contrast);
    ASSERT_TRUE(game::settings::set_text_size(*engine_, text_size));
    engine_->load_now(3);
    test::run_frames(*engine_, 180);
    engine_->clock().set_scale(0.0f, "SeenFight");
    std::string why;
    session_ = desk::Session::open(*engine_, {.hidden = true, .vsync = false, .sound = false}, why);
    if (!session_) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
  }
  void TearDown() override {
    session_.reset();
    engine_.reset();
  }
  desk::Pixels shot() { return test::next_picture(*engine_, *session_, dir_); }
  eng::GameObject& object(const char* name) { return *engine_->scene()->find_any(name); }
  void set_shown(const std::vector<eng::GameObject*>& objects, bool shown) {
    for (eng::GameObject* o : objects) o->set_shown(shown);
  }

  // The contrast of `what` against what is behind it: the picture with it and the
  // picture without it, over the pixels where they differ.
  double contrast(const std::vector<eng::GameObject*>& what) {
    const desk::Pixels with = shot();
    set_shown(what, false);
    const desk::Pixels without = shot();
    set_shown(what, true);
    double seen = 0.0, behind = 0.0;
    int n = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x) {
        const double a = luminance(with.at(x, y)), b = luminance(without.at(x, y));
        if (std::fabs(a - b) < 0.01) continue;
        seen += a, behind += b, ++n;
      }
    EXPECT_GT(n, 200) << "nothing of it is in the picture";
    return n ? test::contrast_ratio(seen / n, behind / n) : 0.0;
  }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::Session> session_;
  test::TempDir dir_;
};

TEST_F(SeenFight, InHighContrastRobotsGlovesAndControlsStandOutFromWhatIsBehindThem) {
  open(true);
  eng::GameObject& canvas = object("Canvas");
  canvas.hide();
  std::vector<eng::GameObject*> gloves;
  for (const char* robot : {"Robo_A", "Robo_B"})
    for (const char* hand : {"Hand_R", "Hand_L"}) gloves.push_back(object(robot).descendant(hand));
  const double robot_a = contrast({&object("Robo_A")}), robot_b = contrast({&object("Robo_B")});
  const double glove = contrast(gloves);
  EXPECT_GE(robot_a, 4.5);
  EXPECT_GE(robot_b, 4.5);
  EXPECT_GE(glove, 4.5);
  canvas.show();
  for (const char* control : {"R_punch", "Kick", "Combo", "Proceed", "Retreat", "PauseButton", "SurpriseUpperCut"}) {
    eng::GameObject& o = object(control);
    ASSERT_TRUE(o.active()) << control;
    EXPECT_GE(contrast({&o}), 4.5) << control;
  }
  std::printf("contrast in high contrast: robot A %.2f, robot B %.2f, gloves %.2f\n", robot_a, robot_b, glove);

  // Each bar says whose it is and how much is left.
  std::vector<std::string> words;
  for (const auto& t : session_->renderer().widgets().drawn_texts()) words.push_back(t.text);
  EXPECT_NE(std::find(words.begin(), words.end(), "ROBO A 100"), words.end());
  EXPECT_NE(std::find(words.begin(), words.end(), "OPTIMUS 100"), words.end());
}

// Larger text never leaves its widget, so the layout stays free of overlaps: on the
// fight, its pause panel and the settings over it, at every text size.
TEST_F(SeenFight, AtEveryTextSizeTextsKeepToTheirWidgetsAndNeverOverlap) {
  for (int size : game::settings::kTextSizes) {
    open(false, size);
    if (!session_) return;
    auto console_holder = std::make_unique<app::Console>(*engine_);
    app::Console& console = *console_holder;
    // Each screen's own texts: the fight's, then those of the panel on top.
    const struct {
      const char* tap;
      const char* holder;
    } kScreens[] = {{"", ""}, {"tap PauseButton", "PausePanel"}, {"tap PauseSettings", "SettingsPanel"}};
    for (const auto& screen : kScreens) {
      if (*screen.tap) {
        ASSERT_NE(console.run(screen.tap), "nothing") << screen.tap;
      }
      shot();
      const eng::GameObject* holder = *screen.holder ? &object(screen.holder) : nullptr;
      auto on_screen = [&](const desk::WidgetPainter::DrawnText& t) {
        if (!t.widget) return false;
        for (const eng::GameObject* o = &t.widget->object(); o; o = o->parent())
          if (o == holder) return true;
        return !holder;
      };
      std::vector<desk::WidgetPainter::DrawnText> drawn;
      for (const auto& t : session_->renderer().widgets().drawn_texts())
        if (on_screen(t)) drawn.push_back(t);
      ASSERT_GT(drawn.size(), 3u) << screen.tap;
      const std::string where = std::to_string(size) + "% " + (*screen.holder ? screen.holder : "fight");
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& t = drawn[i];
        const eng::Rect r = t.widget->rect();
        constexpr float kSlack = 3.0f;  // pixel snapping
        EXPECT_TRUE(t.quad.min.x >= r.min.x - kSlack && t.quad.max.x <= r.max.x + kSlack)
            << where << ": \"" << t.text << "\" is wider than " << t.widget->object().name();
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
          const auto& u = drawn[j];
          if (u.widget == t.widget) continue;  // a button's label and its own badge
          const glm::vec2 lo = glm::max(t.quad.min, u.quad.min), hi = glm::min(t.quad.max, u.quad.max);
          EXPECT_FALSE(hi.x - lo.x > kSlack && hi.y - lo.y > kSlack)
              << where << ": \"" << t.text << "\" (" << t.widget->object().name() << ") overlaps \"" << u.text
              << "\" (" << u.widget->object().name() << ")";
        }
      }
    }
    console_holder.reset();
    TearDown();
  }
}

}  // namespace
