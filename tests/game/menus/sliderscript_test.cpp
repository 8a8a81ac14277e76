// The round thumbnail carousel: its label and the thumbnails on its three buttons.
#include "game/menus/sliderscript.h"

#include <gtest/gtest.h>

#include "game/scenes/builders.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using game::sliderscript;

struct Step {
  const char* op;  ///< nullptr: the state right after start-up
  int presses;
  const char* label;
  int a, b, c;  ///< thumbnail indices on A, B and C
};

class Carousel : public test::MenuScene {
 protected:
  void SetUp() override { open(game::scene_no::kPlayerSelection); }
  std::string picture(const char* button) { return obj(button).get<eng::Button>()->image.name; }
  static std::string thumb(int index) { return "thumb_round_" + std::to_string(index + 1); }
  void expect(const Step& s) {
    EXPECT_EQ(text("levelNo"), s.label);
    EXPECT_EQ(picture("A"), thumb(s.a));
    EXPECT_EQ(picture("B"), thumb(s.b));
    EXPECT_EQ(picture("C"), thumb(s.c));
  }
};

TEST_F(Carousel, PagesThroughTheTenRoundsBothWays) {
  // Each row goes on from the one before it.
  const Step steps[] = {
      {nullptr, 0, "Level#1", 0, 1, 2},        {"PreviousDown", 1, "Level#10", 0, 1, 2},
      {"PreviousDown", 1, "Level#9", 9, 0, 1}, {"NextDown", 2, "Level#1", 1, 2, 3},
      {"NextDown", 1, "Level#2", 2, 3, 4},     {"NextDown", 8, "Level#10", 0, 1, 2},
      {"NextDown", 1, "Level#1", 1, 2, 3},     {"PreviousDown", 25, "Level#6", 6, 7, 8},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.op ? s.op : "start-up") + " x" + std::to_string(s.presses));
    for (int i = 0; i < s.presses; ++i) call<sliderscript>(s.op);
    expect(s);
  }
}

TEST_F(Carousel, TenNextPressesComeBackToTheFirstRound) {
  for (int i = 0; i < 10; ++i) call<sliderscript>("NextDown");
  EXPECT_EQ(text("levelNo"), "Level#1");
}

TEST_F(Carousel, ItsButtonsPageIt) {
  obj("NextThumbBtn").get<eng::Button>()->press();
  expect({"NextDown", 1, "Level#2", 2, 3, 4});
  obj("PreviousThumbBtn").get<eng::Button>()->press();
  obj("PreviousThumbBtn").get<eng::Button>()->press();
  expect({"PreviousDown", 2, "Level#10", 0, 1, 2});
}

TEST(CarouselAlone, ShortThumbnailListIsLoggedAndLeavesTheOthers) {
  sliderscript* carousel = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    carousel = &s.create("Carousel").add<sliderscript>();
    carousel->A = &s.create("A").add<eng::Button>();
    carousel->LevelThumbnails = {{"one"}, {"two"}};
  });
  test::run_frames(*engine, 1);
  EXPECT_EQ(carousel->A->image.name, "one");
  carousel->PreviousDown();  // A wants thumbnail 0 again; B and C are missing
  EXPECT_EQ(carousel->A->image.name, "one");
  carousel->NextDown();
  EXPECT_EQ(carousel->A->image.name, "two");
  carousel->NextDown();  // A wants thumbnail 2, which is not there, and keeps its picture
  EXPECT_EQ(carousel->A->image.name, "two");
  EXPECT_TRUE(engine->log().contains("sliderscript: no thumbnail 2 in LevelThumbnails"));
  EXPECT_TRUE(engine->log().contains("sliderscript: no B"));
}

}  // namespace
