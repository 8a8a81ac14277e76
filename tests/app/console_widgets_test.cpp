/*
 * Tests the console's press, release, text, call and ads commands on a small scene made for them.
 * A command reaches a button's binding, which runs one of the panel's operations by name, and the
 * tests read the effect from the panel's totals, words and rewards. The fixture builds a new
 * engine, scene and console for each test, so those records start out empty.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/console.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace {

// A panel whose buttons add, speak and ask for a rewarded video.
class Panel : public eng::Component {
 public:
  std::string_view class_name() const override { return "Panel"; }
  const eng::OperationTable& operations() const override {
    // The bindings below and the console's call command find the methods by these names.
    static const eng::OperationTable table{eng::op("Add", &Panel::Add), eng::op("Say", &Panel::Say),
                                           eng::op("Watch", &Panel::Watch)};
    return table;
  }
  void Add(int n) { total += n; }
  void Say(const std::string& s) { words += s; }
  void Watch() {
    // The outcome arrives after Watch has returned, and the callback holds `this`, so the panel
    // must still exist when the ad ends.
    engine().ads().show_rewarded([this](bool completed, const std::string&) { rewards.push_back(completed); });
  }
  int total = 0;
  std::string words;
  std::vector<bool> rewards;
};

class ConsoleWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    e = test::engine_with_scene([this](eng::Scene& s) {
      auto& canvas = s.create("Canvas");
      panel = &canvas.add<Panel>();
      auto& go = s.create("Go Button", &canvas).add<eng::Button>();
      go.bind_press(*panel, "Add", 3);
      go.bind_release(*panel, "Say", std::string("up"));
      auto& hidden = s.create("Hidden", &canvas).add<eng::Button>();
      // A press that got through would add 100 and make the total 103 instead of 3.
      hidden.bind_press(*panel, "Add", 100);
      hidden.object().hide();
      s.create("Watch", &canvas).add<eng::Button>().bind_press(*panel, "Watch");
      s.create("Label", &canvas).add<eng::Text>().text = "ROUND\n1";
    });
    // The console takes the engine by reference, so it can be made only once the engine exists;
    // hence the optional.
    console.emplace(*e);
  }
  std::string run(std::string_view line) { return console->run(line); }
  // Declared before the console, so it is destroyed after it.
  std::unique_ptr<eng::Engine> e;
  std::optional<app::Console> console;
  Panel* panel = nullptr;
};

TEST_F(ConsoleWidgets, PressAndReleaseRunTheBindings) {
  EXPECT_EQ(run("press Go Button"), "ok");
  EXPECT_EQ(panel->total, 3);
  EXPECT_EQ(run("release Go Button"), "ok");
  EXPECT_EQ(panel->words, "up");
  EXPECT_EQ(run("release Go Button"), "ok");
  EXPECT_EQ(panel->words, "upup") << "a release acts on its own";
  EXPECT_EQ(run("press Hidden"), "ignored");
  EXPECT_EQ(panel->total, 3);
  EXPECT_EQ(run("press Label"), "error: Label is not a button");
  EXPECT_EQ(run("press Nobody"), "error: no object Nobody");
}

TEST_F(ConsoleWidgets, TextShowsNewlinesEscaped) {
  // The newline comes back as a backslash and an n, which keeps the answer on one line.
  EXPECT_EQ(run("text Label"), "ROUND\\n1");
  EXPECT_EQ(run("text Go Button"), "error: Go Button has no text");
}

TEST_F(ConsoleWidgets, RewardedOutcomeFollowsTheAdsCommand) {
  EXPECT_EQ(run("press Watch"), "ok");
  EXPECT_TRUE(panel->rewards.empty()) << "it ends at the end of the frame";
  EXPECT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("ads rewarded closed"), "ok");
  // Runs the operation directly, without a button.
  EXPECT_EQ(run("call Panel Watch"), "ok");
  EXPECT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("ads rewarded completed"), "ok");
  EXPECT_EQ(run("press Watch"), "ok");
  EXPECT_EQ(run("frames 1"), "ok");
  // The first ad ran before any ads command and counts as completed, the second was set to closed,
  // and the third to completed again.
  EXPECT_EQ(panel->rewards, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(run("ads rewarded maybe"), "error: ads takes: rewarded completed | rewarded closed");
}

}  // namespace
