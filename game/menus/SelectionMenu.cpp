/*
 * Runs the selection scene around RoboNo, the opponent on show, and the balance and unlock keys
 * kept in the preference store. Button handlers change that state and swap panels at once, while
 * on_frame repaints the status line, the balance and the specification panel, so handlers leave
 * those alone. OppLevelPanelActive leads either to an opponent's rounds or, while the opponent is
 * locked, to a purchase panel whose button ends in buy(). SW and Mirage share that path and differ
 * only in the kSW and kMirage descriptions.
 */
#include "game/menus/SelectionMenu.h"

#include <algorithm>
#include <climits>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "game/rounds.h"
#include "game/save/pref_add.h"
#include "game/save/progress_keys.h"
#include "game/shared/fields.h"

namespace game {

namespace {
constexpr const char* kLockedText = "STATUS : LOCKED";
constexpr const char* kLowCashText = "YOU'RE LOW ON CASH";
constexpr const char* kUnlockedText = "UNLOCKED";

std::string dollars(int amount) { return std::to_string(amount) + "$"; }
}  // namespace

// These hold pointers to members, not to objects, because the scene fills the fields separately
// for each instance; open_locked() and buy() resolve them through this.
const SelectionMenu::LockedOpponent SelectionMenu::kSW{Opponent::SW, &SelectionMenu::BuyCoinsObjSW,
                                                      &SelectionMenu::SWNotEnoughCashText};
const SelectionMenu::LockedOpponent SelectionMenu::kMirage{Opponent::Mirage, &SelectionMenu::BuyCoinsObjMirage,
                                                          &SelectionMenu::MirageNotEnoughCashText};

const eng::OperationTable& SelectionMenu::operations() const {
  using S = SelectionMenu;
  static const eng::OperationTable table{
      eng::op("PlayerSelBtn", &S::PlayerSelBtn),
      eng::op("OppBackDown", &S::OppBackDown),
      eng::op("NextBtn", &S::NextBtn),
      eng::op("BackBtn", &S::BackBtn),
      eng::op("ActivateOppRobot", &S::ActivateOppRobot),
      eng::op("OppLevelPanelActive", &S::OppLevelPanelActive),
      eng::op("OPPRoundBackbtn", &S::OPPRoundBackbtn),
      eng::op("BuyRobotSWBtn", &S::BuyRobotSWBtn),
      eng::op("BuyRobotMirageBtn", &S::BuyRobotMirageBtn),
      eng::op("WatchVidPlayerSelection", &S::WatchVidPlayerSelection),
      eng::op("LoadScene", &S::LoadScene),
      eng::op("loadscencee", &S::loadscencee),
  };
  return table;
}

void SelectionMenu::on_start() {
  // RoboNo is static and can outlive one visit to the scene, so it is set back to match the
  // ActivateOppRobot(0) call below.
  RoboNo = 0;
  for (auto* panel : SpecsPenal) set_shown(*this, panel, false, "SpecsPenal");
  set_shown(*this, OppParent, false, "OppParent");
  ActivateOppRobot(0);
  set_shown(*this, LevelsParent, false, "LevelsParent");
  set_shown(*this, BuyCoinsObjSW, false, "BuyCoinsObjSW");
  set_shown(*this, LoadingImage, false, "LoadingImage");
  set_text(*this, COINS, dollars(balance()), "COINS");
  set_text(*this, SWNotEnoughCashText, kLockedText, "SWNotEnoughCashText");
  set_text(*this, MirageNotEnoughCashText, kLockedText, "MirageNotEnoughCashText");
  // Each opponent has its own win counter, which decides how many of its round locks come off.
  hide_overlays(UOR, keys::UOR, "UOR");
  hide_overlays(USWR, keys::USWR, "USWR");
  hide_overlays(UMR, keys::UMR, "UMR");
}

// Missing fields were reported by the start-up; every frame would only repeat it.
void SelectionMenu::on_frame() {
  if (auto status = status_text(); status && SuccessfullyUnlocked) SuccessfullyUnlocked->text = *status;
  if (COINS) COINS->text = dollars(balance());
  // The specification panel follows whichever robot object is active, not RoboNo. The first active
  // one wins, and with none active the panels stay as they were.
  for (int k = 0; k < 3; ++k)
    if (OppRobo[k] && OppRobo[k]->active()) {
      for (int i = 0; i < 3; ++i)
        if (SpecsPenal[i]) SpecsPenal[i]->set_shown(i == k);
      break;
    }
}

void SelectionMenu::PlayerSelBtn() { show_view(true); }
void SelectionMenu::OppBackDown() { show_view(false); }

// RoboNo stays within 0 to 2: a press at either end is ignored rather than wrapped, and BackBtn
// mirrors this at 0.
void SelectionMenu::NextBtn() {
  if (RoboNo >= 2) return;
  RoboNo += 1;
  ActivateOppRobot(RoboNo);
}

void SelectionMenu::BackBtn() {
  if (RoboNo <= 0) return;
  RoboNo -= 1;
  ActivateOppRobot(RoboNo);
}

// Shows robot n and the arrows that make sense for it: no back arrow at 0, no next arrow at 2, and
// oppBackBtn only at 0. RoboNo is not written here, so callers must set it themselves. Any other n
// hides all three robots and leaves both arrows as they are.
void SelectionMenu::ActivateOppRobot(int n) {
  set_shown(*this, oppBackBtn, n == 0, "oppBackBtn");
  show_only(OppRobo, n, "OppRobo");
  switch (n) {
    case 0:
      set_shown(*this, Backbtn, false, "Backbtn");
      set_shown(*this, Nextbtn, true, "Nextbtn");
      break;
    case 1:
      set_shown(*this, SpecParentPenal, true, "SpecParentPenal");
      set_shown(*this, Nextbtn, true, "Nextbtn");
      set_shown(*this, Backbtn, true, "Backbtn");
      break;
    case 2:
      set_shown(*this, SpecParentPenal, true, "SpecParentPenal");
      set_shown(*this, Backbtn, true, "Backbtn");
      set_shown(*this, Nextbtn, false, "Nextbtn");
      break;
    default:
      break;
  }
}

// Optimus, number 0, has no purchase step, so its rounds open without a look at the store.
void SelectionMenu::OppLevelPanelActive() {
  switch (RoboNo) {
    case 0:
      open_round_panel(0);
      break;
    case 1:
      open_locked(kSW);
      break;
    case 2:
      open_locked(kMirage);
      break;
    default:
      break;
  }
}

void SelectionMenu::OPPRoundBackbtn() {
  engine().ads().show_interstitial();
  set_shown(*this, LevelsParent, false, "LevelsParent");
  set_shown(*this, LevelsPanel[0], false, "LevelsPanel");
}

void SelectionMenu::BuyRobotSWBtn() { buy(kSW); }
void SelectionMenu::BuyRobotMirageBtn() { buy(kMirage); }

void SelectionMenu::WatchVidPlayerSelection() {
  // The answer may come after this scene has ended, so it holds only the store.
  eng::PrefStore& store = prefs();
  engine().ads().show_rewarded([&store](bool completed, const std::string&) {
    if (completed) add_to_pref(store, keys::LevelCashPref, kVideoReward);
  });
  // The purchase panels close straight away, without waiting for the ad's answer. If the reward
  // arrives while the scene is still up, on_frame shows the new balance by itself.
  set_shown(*this, BuyCoinsObjSW, false, "BuyCoinsObjSW");
  set_shown(*this, BuyCoinsObjMirage, false, "BuyCoinsObjMirage");
}

void SelectionMenu::LoadScene(int n) {
  // A number no scene has (a bad console call) is refused before any ad or cover goes
  // up: nothing would ever lift them.
  if (!engine().has_scene(n)) {
    engine().request_load(n);  // which logs the refusal
    return;
  }
  engine().ads().show_interstitial();
  set_shown(*this, LoadingImage, true, "LoadingImage");
  engine().request_load(n);
}

void SelectionMenu::loadscencee() {
  engine().ads().show_interstitial();
  // The entrance scene plays only while this key is 0; it is set before the request, so later
  // calls go directly to the first fight.
  if (prefs().get_int(keys::once) != 0) {
    engine().request_load(scene_no::kFirstFight);
    return;
  }
  prefs().set_int(keys::once, 1);
  engine().request_load(scene_no::kEntrance);
}

// Each pair is switched from the one flag, so the player's side and the opponents' side are never
// both requested visible.
void SelectionMenu::show_view(bool opponents) {
  set_shown(*this, OppoPanel, opponents, "OppoPanel");
  set_shown(*this, MyRobot, !opponents, "MyRobot");
  set_shown(*this, OppParent, opponents, "OppParent");
  set_shown(*this, PlayerPanel, !opponents, "PlayerPanel");
  set_shown(*this, SpecParentPenal, opponents, "SpecParentPenal");
}

void SelectionMenu::open_round_panel(int index) {
  set_shown(*this, LevelsParent, true, "LevelsParent");
  show_only(LevelsPanel, index, "LevelsPanel");
}

void SelectionMenu::open_locked(const LockedOpponent& opp) {
  // A nonzero unlock key means bought. The enum value doubles as the index into LevelsPanel, so SW
  // opens panel 1 and Mirage panel 2.
  if (prefs().get_int(opponent_entry(opp.who).unlock_key) != 0) {
    open_round_panel(static_cast<int>(opp.who));
    return;
  }
  set_shown(*this, this->*opp.purchase_panel, true, "purchase panel");
  set_shown(*this, LevelsParent, false, "LevelsParent");
}

// The button does not look at the unlock key: its panel is only offered while locked.
void SelectionMenu::buy(const LockedOpponent& opp) {
  const OpponentEntry& o = opponent_entry(opp.who);
  const auto index = static_cast<std::size_t>(o.who);
  const int cash = balance();
  // A balance equal to the price is enough: 300 in cash against a price of 300 buys and leaves 0.
  // Too little cash changes nothing in the store and only flashes the message.
  if (cash < o.price) {
    set_shown(*this, LevelsParent, false, "LevelsParent");
    set_shown(*this, LevelsPanel[index], false, "LevelsPanel");
    // The opponent's id is part of the sequence name, which keeps the messages of SW and Mirage
    // apart.
    start_sequence(std::string("lockedBoxerCR.") + o.id, lockedBoxerCR(this->*opp.message));
    return;
  }
  const int left = cash - o.price;
  // Payment and unlock are written together before any panel changes, so the panels opened below
  // already match the store.
  prefs().set_int(keys::LevelCashPref, left);
  prefs().set_int(o.unlock_key, 1);
  log().write(" Balance Dollars  " + std::to_string(left));
  set_shown(*this, LevelsParent, true, "LevelsParent");
  set_shown(*this, this->*opp.purchase_panel, false, "purchase panel");
  // SW's rounds replace Mirage's and the other way round.
  set_shown(*this, LevelsPanel[3 - index], false, "LevelsPanel");
  set_shown(*this, LevelsPanel[index], true, "LevelsPanel");
}

// Hides the first overlays of the list, one for each win counted under counter_key. With 3 wins
// and 9 overlays, the first 3 go; with 12 wins, all 9 go and the excess is ignored.
void SelectionMenu::hide_overlays(std::vector<eng::GameObject*>& overlays, const char* counter_key,
                                  const char* field_name) {
  const int won = prefs().get_int(counter_key);
  // The sign is tested before the cast, since a negative count turned into size_t would become
  // huge and hide every overlay.
  const std::size_t count = won > 0 ? std::min(static_cast<std::size_t>(won), overlays.size()) : 0;
  for (std::size_t i = 0; i < count; ++i) set_shown(*this, overlays[i], false, field_name);
}

// An index outside 0 to 2 matches nothing and therefore hides all three objects.
void SelectionMenu::show_only(std::array<eng::GameObject*, 3>& objects, int index, const char* field_name) {
  for (int i = 0; i < 3; ++i) set_shown(*this, objects[i], i == index, field_name);
}

std::optional<std::string> SelectionMenu::status_text() const {
  if (RoboNo < 0 || RoboNo >= static_cast<int>(opponents().size())) return std::nullopt;
  const OpponentEntry& o = opponents()[static_cast<std::size_t>(RoboNo.get())];
  // A row without an unlock key describes an opponent that is never sold, so it counts as
  // unlocked; the null test must come first because the key is then used for the lookup.
  if (!o.unlock_key || prefs().get_int(o.unlock_key) != 0) return kUnlockedText;
  return dollars(o.price);
}

int SelectionMenu::balance() const { return prefs().get_int(keys::LevelCashPref); }

// Swaps the low-cash message back to the locked status after a wait of 1.0. The text pointer is a
// by-value parameter, so the coroutine keeps its own copy across the suspensions.
eng::Sequence SelectionMenu::lockedBoxerCR(eng::Text* texxt) {
  set_text(*this, texxt, kLowCashText, "texxt");
  co_await eng::wait(1.0);
  set_text(*this, texxt, kLockedText, "texxt");
  co_await eng::next_frame();
}

}  // namespace game
