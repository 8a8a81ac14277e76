/*
 * Checks that picture names lead to the right art, round number and colour. The first test gathers
 * the names from the game's own scenes, while the others pass fixed names straight to the lookup
 * functions.
 */
#include <gtest/gtest.h>

#include "desktop/picture_art.h"
#include "desktop/picture_look.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"
#include "tests/support/case_name.h"

namespace {

// Every picture any scene shows is drawn art: a round thumbnail, a card's trophy,
// fallen robot or padlock, a mark; never a placeholder.
TEST(PictureArt, EveryPictureTheScenesShowHasArt) {
  for (int scene = 0; scene <= 12; ++scene) {
    auto e = test::game_engine();
    e->load_now(scene);
    for (const eng::Component* c : e->scene()->components()) {
      std::string name;
      if (const auto* i = dynamic_cast<const eng::Image*>(c)) name = i->picture.name;
      // A button's image counts only when it has no label. Other components leave the name empty
      // and are passed over.
      if (const auto* b = dynamic_cast<const eng::Button*>(c); b && b->label.empty()) name = b->image.name;
      if (!name.empty()) { EXPECT_TRUE(desk::has_picture_art(name)) << "scene " << scene << ": " << name; }
    }
  }
  for (int round = 1; round <= 10; ++round)
    EXPECT_TRUE(desk::has_picture_art("thumb_round_" + std::to_string(round))) << round;
}

TEST(PictureArt, ThumbnailRoundsAreOneToTen) {
  EXPECT_EQ(desk::thumbnail_round("thumb_round_1"), 1);
  EXPECT_EQ(desk::thumbnail_round("thumb_round_10"), 10);
  // 0 means "no thumbnail": numbers outside 1 to 10, a missing number, trailing characters and a
  // wrong prefix must all give it.
  for (const char* other : {"thumb_round_0", "thumb_round_11", "thumb_round_", "thumb_round_2x", "round_2", ""})
    EXPECT_EQ(desk::thumbnail_round(other), 0) << other;
}

TEST(PictureColor, SameNameSameColourOtherNameOtherColour) {
  EXPECT_EQ(desk::picture_color("Optimus"), desk::picture_color("Optimus"));
  EXPECT_NE(desk::picture_color("Optimus"), desk::picture_color("Mirage"));
  const glm::vec4 c = desk::picture_color("SW");
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(c[k], 0.0f);
    EXPECT_LE(c[k], 1.0f);
  }
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

}  // namespace
