// Pause, the move shop, the bell and the car transformation: the fight screen's
// controls that are not attacks.
#include <climits>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/save/pref_add.h"
#include "game/save/progress_keys.h"
#include "game/shared/fields.h"

namespace game {

namespace {

// One way to buy a kind of move: while the balance lies in [min_balance, max_balance]
// and the count is at most max_count, `adds` charges cost `price`.
struct ShopRule {
  int min_balance;
  int max_balance;
  int max_count;
  int adds;
  int price;
  const char* log_line;  ///< written before the purchase, or null
};

struct ShopShelf {
  const char* key;
  ShopRule first;
  ShopRule second;
};

// The move shop, tried top to bottom. Two power punches cost 100, not 200: the
// punches are the shop's bargain.
constexpr ShopShelf kShop[] = {
    {keys::FlipKicks, {400, INT_MAX, 1, 2, 400, nullptr}, {200, 399, 1, 1, 100, "else FlipKickPortion"}},
    {keys::LegSweeps, {400, INT_MAX, 1, 2, 400, nullptr}, {200, 399, 1, 1, 100, nullptr}},
    {keys::SuperPunches, {200, INT_MAX, 4, 2, 100, nullptr}, {100, 199, INT_MAX, 1, 100, nullptr}},
    {keys::SuperKicks, {200, INT_MAX, 4, 2, 200, nullptr}, {100, 199, INT_MAX, 1, 100, nullptr}},
};
constexpr int kShopMinimum = 100;

bool holds(const ShopRule& rule, int balance, int count) {
  return balance >= rule.min_balance && balance <= rule.max_balance && count <= rule.max_count;
}

// Where the car appears, from the reference point.
constexpr glm::vec3 kCarOffset{0.0f, 1.0f, -0.5f};
constexpr float kCarScale = 0.85f;
constexpr double kCarGrowDelay = 1.0;
constexpr double kCarDriveSeconds = 2.0;

}  // namespace

void scriptManager::Pause() {
  hide(PauseButton);
  clock().set_scale(0.0f, "scriptManager.Pause");
  for (eng::Button* b : {Proceed, Retreat, Combo, R_Punch_A, Kick}) hide(b);
}

void scriptManager::Resume() {
  clock().set_scale(1.0f, "scriptManager.Resume");
  for (eng::Button* b : {Proceed, Retreat, PauseButton, Combo, R_Punch_A, Kick}) show(b);
}

void scriptManager::BuyPenalties() {
  eng::PrefStore& store = prefs();
  if (store.get_int(keys::LevelCashPref) < kShopMinimum) return;
  for (const ShopShelf& shelf : kShop) {
    const int balance = store.get_int(keys::LevelCashPref);
    const int count = store.get_int(shelf.key);
    for (const ShopRule* rule : {&shelf.first, &shelf.second}) {
      if (!holds(*rule, balance, count)) continue;
      if (rule->log_line) log().write(rule->log_line);
      add_to_pref(store, shelf.key, rule->adds);  // the count before the balance
      add_to_pref(store, keys::LevelCashPref, -rule->price);
      break;
    }
    write_charge_texts();
  }
}

void scriptManager::RingTheBell() {
  for (eng::Animator* anim : {Anim_A, Anim_B})
    if (anim) anim->set_bool("bell", true);
}

void scriptManager::OpenCarURL(const std::string& URLL) { engine().app().open_url(URLL); }

void scriptManager::Robottocarattack() {
  set_shown(btn, false);
  if (robottocar && Realposition) {
    robottocar->set_position(Realposition->position() + kCarOffset);
    if (Robo_B) robottocar->face(Robo_B->position());
  }
  call_later("ScaleFun", kCarGrowDelay);
  set_shown(Realroobot, false);
  set_shown(robottocar, true);
}

void scriptManager::ScaleFun() {
  if (robottocar) robottocar->local_scale = glm::vec3(kCarScale);
  ismove = true;
  call_later("movingstop", kCarDriveSeconds);
}

void scriptManager::movingstop() { ismove = false; }

// The car's link to an advertisement; nothing is shown in the fight.
void scriptManager::ShowAd() {}

}  // namespace game
