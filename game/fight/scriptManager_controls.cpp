// Pause, the move shop, the bell and the car transformation: the fight screen's
// controls that are not attacks.
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/move_shop.h"
#include "game/fight/scriptManager.h"
#include "game/save/pref_add.h"
#include "game/save/progress_keys.h"
#include "game/shared/fields.h"

namespace game {

namespace {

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
  for (const ShopKind& kind : shop_kinds()) {
    const ShopOffer offer = shop_offer(kind, store.get_int(keys::LevelCashPref), store.get_int(kind.key));
    if (offer.adds > 0) {
      if (offer.log_line) log().write(offer.log_line);
      add_to_pref(store, kind.key, offer.adds);  // the count before the balance
      add_to_pref(store, keys::LevelCashPref, -offer.price);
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
