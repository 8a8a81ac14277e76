// Every case's name can be copied from one run into `ctest -R` or --gtest_filter of
// the next: parameterised cases carry names of their own making, not an index.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/support/case_name.h"

namespace {

TEST(TestNames, EveryParameterisedCaseIsNamedByItsParameters) {
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  int parameterised = 0;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(t);
      if (!info.value_param()) continue;
      ++parameterised;
      const std::string name = info.name();
      const std::string last = name.substr(name.rfind('/') + 1);
      bool index_only = !last.empty();
      for (char c : last) index_only = index_only && std::isdigit(static_cast<unsigned char>(c));
      EXPECT_FALSE(index_only) << suite.name() << "." << name << " is named by its index: give its "
                               << "INSTANTIATE_TEST_SUITE_P a name generator";
    }
  }
  EXPECT_GT(parameterised, 0);
}

TEST(CaseName, JoinsPartsAndSpellsNumbersAsNameCharacters) {
  EXPECT_EQ(test::case_name("scene", 7, "health", 37.5f), "scene_7_health_37p5");
  EXPECT_EQ(test::case_name(-4.0f, "by", 0.05), "minus4_by_0p05");
  EXPECT_EQ(test::case_name("flip kick icon"), "flip_kick_icon");
  EXPECT_EQ(test::case_name(true, test::flag(false, "SW")), "true_no_SW");
  EXPECT_EQ(test::case_name(""), "case");
}

}  // namespace
