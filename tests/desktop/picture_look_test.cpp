#include <gtest/gtest.h>

#include "desktop/picture_look.h"
#include "tests/support/case_name.h"

namespace {

struct LettersCase {
  const char* name;
  const char* letters;
};

class PictureLetters : public ::testing::TestWithParam<LettersCase> {};

TEST_P(PictureLetters, FirstLettersOfTheWords) {
  EXPECT_EQ(desk::picture_letters(GetParam().name), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Names, PictureLetters,
                         ::testing::Values(LettersCase{"punch_button", "PB"}, LettersCase{"SuperKick", "SK"},
                                           LettersCase{"Mirage", "MI"}, LettersCase{"flip kick icon", "FKI"},
                                           LettersCase{"a b c d e", "ABC"}, LettersCase{"Robot2Head", "RH2"},
                                           LettersCase{"thumb_round_10", "TR10"}, LettersCase{"v2_skin_3", "VS3"},
                                           LettersCase{"X", "X"}, LettersCase{"", ""}, LettersCase{"__42", "42"}),
                         [](const auto& info) { return "from_" + test::case_name(info.param.name); });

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
