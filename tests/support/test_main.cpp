#include <gtest/gtest.h>

#include "game/game.h"

namespace {
// Every case starts from the program-start values of every static.
class ResetProgramState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { game::reset_program_state(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProgramState);
  return RUN_ALL_TESTS();
}
