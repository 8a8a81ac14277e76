#include "game/menus/LevelManager.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/rounds.h"
#include "game/save/pref_add.h"
#include "game/save/progress_keys.h"

namespace game {

namespace {
constexpr double kQuitSeconds = 1.5;
}  // namespace

const eng::OperationTable& LevelManager::operations() const {
  using L = LevelManager;
  static const eng::OperationTable table{
      eng::op("replay", &L::replay),
      eng::op("nextLevel", &L::nextLevel),
      eng::op("previousLevel", &L::previousLevel),
      eng::op("HomeMenuLevel", &L::HomeMenuLevel),
      eng::op("QuitGame", &L::QuitGame),
      eng::op("Delay", &L::Delay),
      eng::op("L4WatchVidL8", &L::L4WatchVidL8),
      eng::op("BuyRoboBoxer", &L::BuyRoboBoxer),
      eng::op("UnlockMirageRoboBoxer", &L::UnlockMirageRoboBoxer),
  };
  return table;
}

// Runs before any start-up of the scene, so the fight components start with the
// right scene number.
void LevelManager::on_create() {
  const int n = engine().active_scene_number();
  const Round* round = round_at(n);
  if (LevelNo)
    LevelNo->text = std::string("R").append(std::to_string(round_number(n)));
  else
    report_missing("LevelNo text");
  ActiveSceneNo = n;
  const OpponentEntry* locked = locked_opponent(n);
  if (!locked) return;

  eng::GameObject* canvas = scene().find("Canvas");
  UnlockBotPanel = canvas ? canvas->child("UNLOCKBOXERPANEL") : nullptr;
  if (!UnlockBotPanel) {
    return report_missing("UNLOCKBOXERPANEL under Canvas");
  }
  // The opponent's first round asks for the unlock before the fight.
  UnlockBotPanel->set_shown(round->unlock_gate && prefs().get_int(locked->unlock_key) == 0);
}

void LevelManager::on_start() {
  if (loading) loading->hide();
}

void LevelManager::show_rewarded_without_effect() {
  engine().ads().show_rewarded(nullptr);
}

void LevelManager::replay() {
  engine().ads().show_interstitial();
  ActiveSceneNo = engine().active_scene_number();
  engine().request_load(ActiveSceneNo);
}

void LevelManager::nextLevel() {
  show_rewarded_without_effect();
  ActiveSceneNo = engine().active_scene_number();
  engine().request_load(ActiveSceneNo + 1);
}

void LevelManager::previousLevel() {
  show_rewarded_without_effect();
  ActiveSceneNo = engine().active_scene_number();
  if (ActiveSceneNo == 1) {
    replay();
    return;
  }
  if (loading) loading->show();
  engine().request_load(ActiveSceneNo - 1);
}

void LevelManager::HomeMenuLevel() {
  show_rewarded_without_effect();
  if (loading) loading->show();
  engine().request_load(0);
}

// The pause before quitting counts real time: QUIT is pressed on the pause panel,
// where game time stands still, and the game must still go.
void LevelManager::QuitGame() {
  engine().ads().show_interstitial();
  if (loading) loading->show();
  start_sequence("QuitGame", quit_after(kQuitSeconds));
}

eng::Sequence LevelManager::quit_after(double real_seconds) {
  co_await eng::wait_real(real_seconds);
  Delay();
}

void LevelManager::Delay() { engine().app().quit(); }

// The reward may arrive after the scene is gone, so it holds on to the store only.
void LevelManager::L4WatchVidL8() {
  eng::PrefStore& store = prefs();
  engine().ads().show_rewarded([&store](bool completed, const std::string&) {
    if (completed) add_to_pref(store, keys::LevelCashPref, kVideoReward);
  });
}

int LevelManager::unlock_price() const {
  const OpponentEntry* locked = locked_opponent(engine().active_scene_number());
  return locked ? locked->price : 0;
}

void LevelManager::BuyRoboBoxer() { buy(opponent_entry(Opponent::SW)); }
void LevelManager::UnlockMirageRoboBoxer() { buy(opponent_entry(Opponent::Mirage)); }

// Charges only while the opponent is still locked, so a second purchase costs nothing.
void LevelManager::buy(const OpponentEntry& opponent) {
  const int balance = prefs().get_int(keys::LevelCashPref);
  if (balance < opponent.price || prefs().get_int(opponent.unlock_key) != 0) {
    start_sequence(std::string("Unlock") + opponent.id + "CO", unlock_message(unlock_offer(opponent)));
    return;
  }
  prefs().set_int(keys::LevelCashPref, balance - opponent.price);
  prefs().set_int(opponent.unlock_key, 1);
  if (UnlockBotPanel) UnlockBotPanel->hide();
}

eng::Sequence LevelManager::unlock_message(std::string offer) {
  if (UnlockText) UnlockText->text = "YOU'RE LOW ON CASH CHAMP!";
  // Real time: the panel holds the fight, and with it game time.
  co_await eng::wait_real(1.0);
  if (UnlockText) UnlockText->text = offer + "\n FIGHT WITH NEW ROBO BOXER, CLICK \nHERE";
  co_await eng::next_frame();
}

}  // namespace game
