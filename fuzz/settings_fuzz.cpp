// Stored settings and campaign figures: any text under any of their names, read as
// the game reads them at start and on every screen that shows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.h"
#include "game/campaign/campaign_record.h"
#include "game/settings/settings.h"

namespace {

// The names the game keeps in its record tables (and one it does not).
constexpr std::string_view kNames[] = {
    "music_volume", "effects_volume", "fullscreen", "key_hints", "key.punch", "key.kick",  "key.power",
    "key.jab_cross", "key.flip_kick", "key.leg_sweep", "key.last_kick", "key.uppercut", "key.forward", "key.back",
    "key.car", "key.p2_punch", "key.p2_kick", "key.p2_inverted_kick", "key.p2_leg_sweep", "key.p2_forward",
    "key.p2_back", "rounds_won", "cash_earned", "moves_used", "other",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto store = eng::make_memory_store();
  // Each line "N TEXT": the Nth name (by its first byte) holds TEXT.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at < input.size();) {
    const auto nl = input.find('\n', at);
    const std::string_view line = input.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    if (!line.empty()) {
      const std::string_view name = kNames[static_cast<unsigned char>(line[0]) % std::size(kNames)];
      for (std::string_view table : eng::kRecordTables) store->set_record(table, name, line.substr(1));
    }
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
  using namespace game::settings;
  (void)music_volume(*store);
  (void)effects_volume(*store);
  (void)fullscreen(*store);
  (void)key_hints(*store);
  for (const Control& c : kControls) (void)key_for(*store, c.name);
  for (const Control& c : kPlayerTwoControls) (void)key_for(*store, c.name);
  const auto figures = game::campaign::read(*store);
  (void)figures;
  game::campaign::add_round_won(*store, 1000);
  game::campaign::add_move(*store);
  return 0;
}
