#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_home.h"

namespace {

// Every case starts from the program-start values of every static, and in a home of
// its own: nothing a case runs (the game in process or the built binary, with or
// without --prefs) can reach the player's saves or log.
class FreshCase : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    game::reset_program_state();
    home_ = std::make_unique<test::TempDir>();
    for (const test::HomeFolder& f : test::kHomeFolders)
      setenv(f.variable, (home_->path() / f.folder).c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { home_.reset(); }

  std::unique_ptr<test::TempDir> home_;
};

}  // namespace

int main(int argc, char** argv) {
  // ctest runs many cases at once: a software GL context each with two rasteriser
  // threads, not the game's one a core, which would crowd a loaded machine.
  setenv("LP_NUM_THREADS", "2", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCase);
  return RUN_ALL_TESTS();
}
