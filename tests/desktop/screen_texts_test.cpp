// Every text as drawn keeps clear of the rest of its screen: in every scene and state
// a player meets, at a desktop window's size and at a phone's wide screen (texts grown
// towards 14 CSS px as far as their widgets hold them), the letters of no text cross
// another text's letters or another widget (a button, a bar, a picture, a card) short
// of the card or picture they are written on. Skipped where no offscreen GL ES 3.0
// context can be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "app/console.h"
#include "desktop/renderer.h"
#include "desktop/session.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "tests/game/scenes/audit_states.h"
#include "tests/support/fixture.h"

namespace {

struct Size {
  const char* name;
  glm::ivec2 pixels;
  bool touch;  // the phone page: thumb-sized targets, texts grown towards 14 CSS px
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

constexpr Size kSizes[] = {{"Desktop", {1280, 720}, false}, {"Phone", {844, 390}, true}};

// Reference pixels a CSS pixel is at the phone's size (the frame is 1080 high).
constexpr float kPhoneReferencePerCss = 1080.0f / 390.0f;

// A hidden session at `size`; on the phone's page the game takes thumb-sized targets
// and grows texts towards 14 CSS px.
std::unique_ptr<desk::Session> open_session(eng::Engine& engine, const Size& size, std::string& why) {
  auto session = desk::Session::open(engine, {.size = size.pixels, .hidden = true, .vsync = false, .sound = false}, why);
  if (session && size.touch) {
    engine.router().set_touch_first(44.0f * kPhoneReferencePerCss);
    engine.app().least_text_size = 14.0f * kPhoneReferencePerCss;
  }
  return session;
}
constexpr const Size& kPhone = kSizes[1];

using Case = std::tuple<test::ScreenState, Size>;
using test::within;

// The overlap's narrower side, in reference pixels; 0 apart.
float crossing(const eng::Rect& a, const eng::Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
  return std::max(0.0f, std::min(hi.x - lo.x, hi.y - lo.y));
}

bool holds(const eng::Rect& outer, const eng::Rect& inner, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack && inner.max.x <= outer.max.x + slack &&
         inner.max.y <= outer.max.y + slack;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '\n' ? ' ' : c;
  return out + "\"";
}

class ScreenTexts : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const auto& [state, size] = GetParam();
    engine_ = test::game_engine();
    std::string why;
    session_ = open_session(*engine_, size, why);
    if (!session_) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
    app::Console console(*engine_);
    for (const char* line : state.steps) ASSERT_NE(console.run(line).rfind("error", 0), 0u) << line;
    // Drawn once more as it stands: a load the last step asked for waits.
    engine_->still_frame();
  }
  void TearDown() override {
    session_.reset();
    engine_.reset();
  }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<desk::Session> session_;
};

// The topmost dimming veil (an open panel's, the loading cover): what lies under it is
// out of play; what a clear veil lies over (the fight under a round's card) is not.
const eng::Widget* top_veil(const eng::Scene& scene) {
  const auto& all = scene.widgets();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->live() && (*it)->fill && (*it)->blocks_pointer && (*it)->color.a >= 0.3f) return *it;
  return nullptr;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \n") == std::string::npos; }

TEST_P(ScreenTexts, NoTextCrossesAnotherTextOrWidget) {
  const eng::Scene& scene = *engine_->scene();
  constexpr float kSlack = 3.0f;  // pixel snapping and the letters' side bearings
  const auto& widgets = scene.widgets();
  auto order = [&](const eng::Widget* w) { return std::find(widgets.begin(), widgets.end(), w) - widgets.begin(); };
  const eng::Widget* veil = top_veil(scene);
  auto in_play = [&](const eng::Widget* w) {
    return !veil || order(w) > order(veil) || within(&w->object(), veil->object());
  };
  std::vector<desk::WidgetPainter::DrawnText> texts;
  for (const auto& t : session_->renderer().widgets().drawn_texts())
    if (t.widget && !blank(t.text) && in_play(t.widget)) texts.push_back(t);
  ASSERT_FALSE(texts.empty());
  auto aside = [](const eng::Widget* under, const eng::Widget* over) {
    return test::covered_on_purpose(under->object().name(), over->object().name()) ||
           test::covered_on_purpose(over->object().name(), under->object().name());
  };
  std::ostringstream found;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& t = texts[i];
    const std::string what = quoted(t.text) + " (" + t.widget->object().name() + ")";
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const auto& u = texts[j];
      if (u.widget != t.widget && !aside(t.widget, u.widget) && crossing(t.quad, u.quad) > kSlack)
        found << what << " crosses " << quoted(u.text) << " (" << u.widget->object().name() << ")\n";
    }
    for (const eng::Widget* w : widgets) {
      // Its own widget, what holds it (a card, a panel's veil), and other texts' boxes
      // (their letters count, above) stand aside.
      if (w == t.widget || !w->live() || !in_play(w) || w->fill || dynamic_cast<const eng::Text*>(w) ||
          within(&t.widget->object(), w->object()) || aside(t.widget, w))
        continue;
      const eng::Rect r = w->rect();
      if (crossing(t.quad, r) <= kSlack) continue;
      // Words written on a picture or card drawn under them.
      if (dynamic_cast<const eng::Image*>(w) && order(w) < order(t.widget) && holds(r, t.quad, kSlack)) continue;
      found << what << " crosses " << w->object().name() << "\n";
    }
  }
  EXPECT_TRUE(found.str().empty()) << found.str();
}

// On a phone every fight control's label reads at about 14 CSS px: each face is big
// enough for its words at that size.
TEST(PhoneFight, EveryControlsLabelReadsAtAbout14CssPx) {
  auto engine = test::game_engine();
  std::string why;
  auto session = open_session(*engine, kPhone, why);
  if (!session) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
  const std::vector<std::string> controls = {"Retreat", "Proceed", "R_punch", "Kick", "JabCross", "Combo",
                                             "SurpriseUpperCut", "LegSweep", "btn", "flipKick"};
  engine->load_now(3);
  std::set<std::string> seen;
  // The round's start offers the flip kick, robot B in reach the jab cross.
  for (int frames : {3, 177}) {
    test::run_frames(*engine, frames);
    for (const auto& t : session->renderer().widgets().drawn_texts()) {
      if (!t.widget || std::find(controls.begin(), controls.end(), t.widget->object().name()) == controls.end())
        continue;
      seen.insert(t.widget->object().name());
      const float css = t.size / kPhoneReferencePerCss;
      std::printf("%-16s %5.1f CSS px\n", t.widget->object().name().c_str(), css);
      EXPECT_GE(css, 13.5f) << quoted(t.text) << " on " << t.widget->object().name();
    }
  }
  EXPECT_EQ(seen.size(), controls.size());
}

// On a phone the move shop's prices and its receipt read at about 14 CSS px: what a
// press would buy, then the longest receipt (every kind bought, over three lines).
TEST(PhoneMoveShop, ItsPricesAndReceiptReadAtAbout14CssPx) {
  auto engine = test::game_engine();
  std::string why;
  auto session = open_session(*engine, kPhone, why);
  if (!session) GTEST_SKIP() << "no offscreen GL ES 3.0 here: " << why;
  app::Console console(*engine);
  for (const char* line : {"set pref.LevelCashPref 1000", "scene 3", "frames 2", "tap PauseButton", "frames 1"})
    console.run(line);
  const std::vector<std::string> shop = {"ShopReceipt", "FlipKickTxtPrice", "LegSweepTxtPrice", "SuperPunchTxtPrice",
                                         "SuperKickTxtPrice"};
  for (const char* press : {"", "tap MoveShop"}) {
    if (*press) {
      ASSERT_EQ(console.run(press), "MoveShop");
      console.run("frames 1");
    }
    std::set<std::string> seen;
    for (const auto& t : session->renderer().widgets().drawn_texts()) {
      if (!t.widget || std::find(shop.begin(), shop.end(), t.widget->object().name()) == shop.end()) continue;
      seen.insert(t.widget->object().name());
      const float css = t.size / kPhoneReferencePerCss;
      std::printf("%-20s %5.1f CSS px  %s\n", t.widget->object().name().c_str(), css, quoted(t.text).c_str());
      EXPECT_GE(css, 13.5f) << quoted(t.text) << " on " << t.widget->object().name();
    }
    EXPECT_EQ(seen.size(), shop.size()) << press;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTexts,
                         ::testing::Combine(::testing::ValuesIn(test::audit_states()), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) + "_" +
                                  test::state_name(std::get<0>(info.param));
                         });

}  // namespace
