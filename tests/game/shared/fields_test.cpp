// Fields the scene may have left empty: the reporting calls log the field once per
// use, the quiet ones (switched every frame, reported at look-up) never log.

#include "game/shared/fields.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace {

// Runs the show, hide and text helpers on real scene objects and on null pointers, then checks the
// objects' state and what reached the engine's log. The component defined here serves as the owner
// whose class name opens each reported line. Reading the log also empties it, so a check sees only
// what was written since the previous read.
class Holder : public eng::Component {
 public:
  std::string_view class_name() const override { return "Holder"; }
};

struct FieldsTest : ::testing::Test {
  void SetUp() override {
    engine = test::engine_with_scene([this](eng::Scene& s) {
      owner = &s.create("Owner").add<Holder>();
      panel = &s.create("panel");
      label = &s.create("label").add<eng::Text>();
    });
    // Drops whatever building the scene logged, so a test's first count starts from zero.
    engine->log().drain();
  }
  std::size_t lines() { return engine->log().drain().size(); }

  std::unique_ptr<eng::Engine> engine;
  Holder* owner = nullptr;
  eng::GameObject* panel = nullptr;
  eng::Text* label = nullptr;
};

TEST_F(FieldsTest, FilledFieldsSwitchAndWriteWithoutLogging) {
  game::hide(panel);
  EXPECT_FALSE(panel->shown());
  game::set_shown(*owner, panel, true, "panel");
  EXPECT_TRUE(panel->shown());
  game::hide(label);
  EXPECT_FALSE(label->object().shown());
  game::set_shown(*owner, label, true, "label");
  EXPECT_TRUE(label->object().shown());
  game::set_text(label, "quiet");
  EXPECT_EQ(label->text, "quiet");
  game::set_text(*owner, label, "loud", "label");
  EXPECT_EQ(label->text, "loud");
  EXPECT_EQ(lines(), 0u);
}

TEST_F(FieldsTest, QuietCallsOnEmptyFieldsDoNothing) {
  // The casts pick the overload: a bare nullptr would fit both the object and the widget pointer.
  game::show(static_cast<eng::GameObject*>(nullptr));
  game::hide(static_cast<eng::Text*>(nullptr));
  game::set_shown(static_cast<eng::GameObject*>(nullptr), true);
  game::set_text(nullptr, "x");
  EXPECT_EQ(lines(), 0u);
}

TEST_F(FieldsTest, ReportingCallsLogAnEmptyFieldOncePerOwner) {
  for (int press = 0; press < 3; ++press) {  // a handler that runs on every press
    game::set_shown(*owner, static_cast<eng::GameObject*>(nullptr), true, "panel");
    game::set_shown(*owner, static_cast<eng::Text*>(nullptr), false, "label");
    game::set_text(*owner, nullptr, "x", "label");
  }
  // Nine calls leave two lines: set_shown and set_text both name "label" for the same owner, so
  // they share one report.
  const std::vector<std::string> expected = {"Holder: no panel", "Holder: no label"};
  EXPECT_EQ(engine->log().drain(), expected);
  // Another component with the same gap reports it for itself.
  eng::Component& other = engine->scene()->create("other").add<Holder>();
  EXPECT_TRUE(other.missing(static_cast<eng::Text*>(nullptr), "label"));
  // A filled field returns false and adds no line, so the drain below finds just the one from the
  // null label.
  EXPECT_FALSE(other.missing(owner, "label"));
  EXPECT_EQ(engine->log().drain(), std::vector<std::string>{"Holder: no label"});
}

}  // namespace
