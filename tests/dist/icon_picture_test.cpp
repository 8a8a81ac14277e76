// The icon drawn at every size it is installed in: a shape on a clear ground, its
// corners see-through, its middle solid and of more than one colour.
#include <gtest/gtest.h>

#include <set>

#include "dist/icon/icon_picture.h"
#include "tests/support/case_name.h"

namespace {

class IconSizes : public ::testing::TestWithParam<int> {};

TEST_P(IconSizes, ClearCornersSolidMiddleAndMoreThanOneColour) {
  const int size = GetParam();
  const auto rgba = icon::draw_icon(size);
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size * size * 4));
  auto alpha = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3]; };
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
  EXPECT_EQ(alpha(size / 2, size / 2), 255);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i + 3] == 255) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
  EXPECT_GT(colours.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSizes, ::testing::Values(16, 24, 32, 48, 64, 128, 256, 512),
                         [](const auto& info) { return test::case_name(info.param, "pixels"); });

TEST(Icon, DrawnTheSameEveryTime) { EXPECT_EQ(icon::draw_icon(64), icon::draw_icon(64)); }

}  // namespace
