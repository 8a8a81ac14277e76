// The console's tap, key, pad, focus and rect commands on the game's main menu: the
// road a finger, a key and a pad take, with their answers and their errors.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/console.h"
#include "tests/support/fixture.h"

namespace {

using Script = std::vector<std::pair<const char*, const char*>>;  // command, answer

void play(const Script& script) {
  auto engine = test::game_engine();
  app::Console console(*engine);
  for (const auto& [command, answer] : script) EXPECT_EQ(console.run(command), answer) << command;
}

TEST(ConsoleInput, TapsGoThroughTheHitTest) {
  play({
      {"scene 0", "ok"},
      {"frames 1", "ok"},
      {"rect okgreenbtn", "810 740 300 100"},
      {"tap okgreenbtn", "okgraybtn"},  // hidden: its centre holds the greyed OK
      {"tap 560 620", "TickBox"},
      {"frames 1", "ok"},
      {"shown Icepttick", "true"},
      {"tap 1560 600", "nothing"},  // PLAY lies under the consent panel
      {"tap okgreenbtn", "okgreenbtn"},
      {"frames 1", "ok"},
      {"get pref.Once", "1"},
      {"tap QuitButton", "QuitButton"},
      {"frames 1", "ok"},
      {"tap PlayButton", "nothing"},  // beside the question, still under its veil
      {"tap NoButton", "NoButton"},
      {"tap -5 2000", "nothing"},
  });
}

TEST(ConsoleInput, KeysAndThePadGoThroughBadgesDefaultsAndFocus) {
  play({
      {"scene 0", "ok"},
      {"frames 1", "ok"},
      {"key Return", "nothing"},  // no usable OK before the tick
      {"key space", "TickBox"},
      {"frames 1", "ok"},
      {"focus", "nothing"},  // no pad used yet
      {"pad down", "nothing"},
      {"focus", "okgreenbtn"},
      {"key keypad enter", "okgreenbtn"},
      {"frames 1", "ok"},
      {"key P", "PlayButton"},
      {"frames 1", "ok"},
      {"get scene.active", "1"},
      {"frames 1", "ok"},
      {"pad a", "PlayerSelBtn"},
      {"frames 1", "ok"},
      {"pad b", "oppBackBtn"},
  });
}

TEST(ConsoleInput, BadInputIsAnErrorLine) {
  play({
      {"tap", "error: tap needs X Y or an object name"},
      {"tap Nobody", "error: tap no object Nobody"},
      {"key", "error: key needs a key name"},
      {"key Hyper", "error: unknown key Hyper"},
      {"pad z", "error: pad takes a, b, x, y, lb, rb, ls, rs, start, back, up, down, left or right"},
      {"rect Nobody", "error: rect no object Nobody"},
      {"focus now", "error: focus takes nothing"},
      {"scene 0", "ok"},
      {"rect ConsentManager", "error: rect ConsentManager has no widget"},
      {"tap 1e30 nan", "error: tap no object 1e30 nan"},
  });
}

}  // namespace
