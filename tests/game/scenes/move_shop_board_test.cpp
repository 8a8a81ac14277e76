// The pause panel's move shop says beforehand what a press of MOVE SHOP buys of each
// kind and for how much, and afterwards what it bought and spent, played by taps.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/console.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture.h"

namespace {

struct BoardCase {
  int balance;
  std::array<int, 4> counts;  // flip kicks, leg sweeps, super punches, super kicks
  // Same order as counts; the keys and rows arrays in the test follow it too, so a change of order
  // must be made in all four.
  std::array<const char*, 4> prices;
  // The line break is written as a backslash and an n, the form in which the console's text reply
  // is compared.
  const char* offer;
  const char* receipt;
  int balance_after;
};

class MoveShopBoard : public ::testing::TestWithParam<BoardCase> {};

TEST_P(MoveShopBoard, ShowsEachPriceThenAReceipt) {
  const BoardCase& c = GetParam();
  auto engine = test::game_engine();
  app::Console console(*engine);
  const char* keys[] = {"FlipKicks", "LegSweeps", "SuperPunches", "SuperKicks"};
  for (const char* line : {"scene 3", "frames 2"}) console.run(line);
  // Balance and counts go in before the pause panel is opened, so that its prices are reckoned
  // from them.
  console.run("set pref.LevelCashPref " + std::to_string(c.balance));
  for (int i = 0; i < 4; ++i) console.run("set pref." + std::string(keys[i]) + " " + std::to_string(c.counts[i]));
  ASSERT_EQ(console.run("tap PauseButton"), "PauseButton");
  console.run("frames 1");
  const char* rows[] = {"FlipKickTxtPrice", "LegSweepTxtPrice", "SuperPunchTxtPrice", "SuperKickTxtPrice"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(console.run(std::string("text ") + rows[i]), c.prices[i]) << rows[i];
  // Offer and receipt share this one label, so the offer has to be read before MOVE SHOP is
  // tapped.
  EXPECT_EQ(console.run("text ShopReceipt"), c.offer);
  ASSERT_EQ(console.run("tap MoveShop"), "MoveShop");
  console.run("frames 1");
  EXPECT_EQ(console.run("text ShopReceipt"), c.receipt);
  EXPECT_EQ(console.run("get pref.LevelCashPref"), std::to_string(c.balance_after));
}

// In the 250$ case a flip kick takes 100$ and leaves 150$, short of the 200$ for a leg sweep; that
// kind is passed over, a super punch takes 100$, and the last 50$ cannot meet the super kick's
// 100$. So 2 moves cost 200$. The 5000$ case has full stocks and keeps its money; 99$ is one short
// of the lowest price asked. Balances must differ between cases, as they name the tests.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveShopBoard,
    ::testing::Values(
        BoardCase{1000,
                  {0, 0, 0, 0},
                  {"+2 FOR 400$", "+2 FOR 400$", "+2 FOR 100$", "+1 FOR 100$"},
                  "A PRESS BUYS 7 MOVES FOR 1000$\\nOF YOUR 1000$",
                  "BOUGHT 2 FLIP KICKS, 2 LEG SWEEPS,\\n2 SUPER PUNCHES, 1 SUPER KICK:\\n1000$ SPENT, 0$ LEFT",
                  0},
        // Each kind is reckoned on what the kinds before it leave.
        BoardCase{250,
                  {1, 0, 0, 0},
                  {"+1 FOR 100$", "NEEDS 200$", "+1 FOR 100$", "NEEDS 100$"},
                  "A PRESS BUYS 2 MOVES FOR 200$\\nOF YOUR 250$",
                  "BOUGHT 1 FLIP KICK, 1 SUPER PUNCH:\\n200$ SPENT, 50$ LEFT",
                  50},
        BoardCase{5000,
                  {2, 2, 5, 5},
                  {"STOCKED", "STOCKED", "STOCKED", "STOCKED"},
                  "NOTHING TO BUY WITH 5000$",
                  "NOTHING BOUGHT, 5000$ KEPT",
                  5000},
        BoardCase{99,
                  {0, 0, 0, 0},
                  {"NEEDS 100$", "NEEDS 100$", "NEEDS 100$", "NEEDS 100$"},
                  "NOTHING TO BUY WITH 99$",
                  "NOTHING BOUGHT, 99$ KEPT",
                  99}),
    [](const auto& info) { return test::case_name("balance", info.param.balance); });

}  // namespace
