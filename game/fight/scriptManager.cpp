// The round controller's construction, operation table and round set-up.
#include "game/fight/scriptManager.h"

#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/assets/RingRopes.h"
#include "game/assets/tags.h"
#include "game/fight/ring_marks.h"
#include "game/fight/round_tiers.h"
#include "game/rounds.h"
#include "game/save/pref_add.h"
#include "game/save/progress_keys.h"
#include "game/shared/fields.h"
#include "game/shared/lookup.h"

namespace game {

namespace {

// The hash covers the layer name too: "Kick1" is hashed as "Base Layer.Kick1". A state renamed in
// the animation controller has to be renamed here as well, or its hash no longer matches.
int state_id(const char* short_name) { return eng::Animator::hash(std::string("Base Layer.") + short_name); }

// on_start tests these four counts together for the gift and then raises each of them, so a key
// added here joins both the test and the gift.
constexpr std::array kChargeKeys{keys::LegSweeps, keys::FlipKicks, keys::SuperPunches, keys::SuperKicks};


}  // namespace

// The hashes are const members, so they can only be set in this list. Member and state names do
// not always agree: LegSweepHash stands for "LegSweep_A" and Kick1_AHash for "Kick1".
scriptManager::scriptManager()
    : ReadyIdle_AHash(state_id("ReadyIdle_A")),
      SuperKickHash(state_id("SuperKick")),
      flipkickHash(state_id("flipkick")),
      R_punchHash(state_id("R_punch")),
      LegSweepHash(state_id("LegSweep_A")),
      JabCrossHash(state_id("JabCross")),
      comboPunch_AHash(state_id("comboPunch_A")),
      Kick1_AHash(state_id("Kick1")),
      Kick2_AHash(state_id("Kick2")),
      ReadyIdleHash(state_id("ReadyIdle")),
      dizzy_IdleHash(state_id("dizzy_Idle")),
      isLegSweep_BHash(state_id("LegSweep_B")),
      isR_punch_BHash(state_id("R_punch_B")),
      isKick_BHash(state_id("Kick_B")),
      isWalkFwd_BHash(state_id("WalkFwd_B")),
      isWalkBwd_BHash(state_id("WalkBwd_B")),
      issuperInvertedKick_BHash(state_id("superInvertedKick_B")) {}

const eng::OperationTable& scriptManager::operations() const {
  using S = scriptManager;
  // Built at the first call and shared by all controllers, which works because it holds method
  // pointers and no instance. The strings are what callers look up, so renaming a method must
  // leave its string alone.
  static const eng::OperationTable table{
      eng::op("PowerButtonDown", &S::PowerButtonDown),
      eng::op("PowerButtonUp", &S::PowerButtonUp),
      eng::op("OnRightPunch", &S::OnRightPunch),
      eng::op("OnRightPunchUp", &S::OnRightPunchUp),
      eng::op("KickDown", &S::KickDown),
      eng::op("KickUp", &S::KickUp),
      eng::op("JabCrossDown", &S::JabCrossDown),
      eng::op("JabCrossUp", &S::JabCrossUp),
      eng::op("flipKickDown", &S::flipKickDown),
      eng::op("flipKickUp", &S::flipKickUp),
      eng::op("LegSweepDown", &S::LegSweepDown),
      eng::op("LegSweepUp", &S::LegSweepUp),
      eng::op("SuperKickDown", &S::SuperKickDown),
      eng::op("OnSuperCutPunch_ADown", &S::OnSuperCutPunch_ADown),
      eng::op("OnSuperCutPunch_AUp", &S::OnSuperCutPunch_AUp),
      eng::op("Pause", &S::Pause),
      eng::op("Resume", &S::Resume),
      eng::op("BuyPenalties", &S::BuyPenalties),
      eng::op("RingTheBell", &S::RingTheBell),
      eng::op("OpenCarURL", &S::OpenCarURL),
      eng::op("Robottocarattack", &S::Robottocarattack),
      eng::op("ScaleFun", &S::ScaleFun),
      eng::op("movingstop", &S::movingstop),
      eng::op("ShowAd", &S::ShowAd),
  };
  return table;
}

// Collects the objects, texts and effects that the scene does not supply as fields. Robot A's
// animator is not among them: Anim_A stays null until on_start fetches it.
void scriptManager::on_create() {
  eng::Scene& s = scene();
  Robo_A = find_tagged(*this, tags::Robo_ACol);
  Robo_B = find_tagged(*this, tags::Robo_BCol);
  Anim_B = Robo_B ? Robo_B->get<eng::Animator>() : nullptr;
  ropes_ = ropes_of(s);

  coinsText = widget_named<eng::Text>(*this, "COINStxt");
  FlipKickText = widget_named<eng::Text>(*this, "FlipKickTxt");
  LegSweepText = widget_named<eng::Text>(*this, "LegSweepTxt");
  SuperPunchText = widget_named<eng::Text>(*this, "SuperPunchTxt");
  SuperKickText = widget_named<eng::Text>(*this, "SuperKickTxt");
  PlayerCoinsTxt = widget_named<eng::Text>(*this, "coins Text");

  comboFire = widget_named<eng::ParticleEffect>(*this, "WildFire");
  comboFire2 = widget_named<eng::ParticleEffect>(*this, "WildFire 1");
  comboFireFK = widget_named<eng::ParticleEffect>(*this, "WildFire FK");
}

// The round reset. It leaves robot B's health alone: robot B's receiver sets it at
// its own start-up.
void scriptManager::on_start() {
  Anim_A = Robo_A ? Robo_A->get<eng::Animator>() : nullptr;
  for (eng::ParticleEffect* fire : {comboFire, comboFire2, comboFireFK})
    if (fire) fire->stop();

  // Other scenes keep the controller's default delays.
  const Round* round = round_at(FightState::ActiveSceneNo);
  // A player who has nothing left gets one of each special move when round 1 opens.
  if (round && round->gift) {
    // One charge left of any kind is enough to withhold the gift: counts of 0, 0, 1, 0 stay as
    // they are, while 0, 0, 0, 0 become 1, 1, 1, 1. The test runs to its end before anything is
    // added, since the first addition would otherwise spoil it.
    bool all_spent = true;
    for (const char* key : kChargeKeys) all_spent = all_spent && prefs().get_int(key) == 0;
    if (all_spent)
      for (const char* key : kChargeKeys) add_to_pref(prefs(), key, 1);
  }

  // Only the round's own takings restart here; the balance in the save is not touched.
  LevelCash = 0;
  // Both results are statics that outlive the scene, so without this reset the last fight's
  // outcome would carry over into the new round.
  isWin = false;
  isLose = false;
  KickIP = SKIP = FKIP = LSIP = RPIP = JPIP = false;

  // The delays are those of the round the fight plays by (a practice may lend one).
  if (const Round* tiers = round_at(tiers_scene(engine()))) Attack_Delay_B = Delay_Punch_B = tiers->attack_delay;

  B_Can_Punch = false;
  isPowerCombo = false;
  isSuperKickIP = false;

  // kMarkB is given in world coordinates but assigned as a local position, so the two agree only
  // while robot B has no parent or one that adds no offset, turn or scale.
  if (Robo_B) Robo_B->local_position = kMarkB;

  // isJabCross and isR_punch_B are left alone: the first physics step rewrites them.
  for (auto* flag : {&isA_Idle, &isSuperKick, &isFlipKick, &isR_punch, &isLegSweep, &iscomboPunch_A, &isKick1_A,
                     &isKick2_A, &isA_attacking, &isClick_enable, &isB_Idle, &isB_can_Hit, &isB_attacking,
                     &isLegSweep_B, &isKick_B, &isSuperInvertedKick_B, &LegSweep_B_enabled, &isA_inRange})
    *flag = false;
  BPunchDelayCounter = 0.0f;

  for (eng::Button* b : {flipKick, LegSweep, JabCross, superKick, Cam_Rot_Button, Defend}) hide(b);
  show(Proceed);
  show(Retreat);
  if (PauseButton) PauseButton->image = pauseTexture;

  // Stands at 0 only until the first physics step measures the robots, so a reader that runs
  // before then sees no distance between them.
  disAB = 0.0f;
  health_A = 100.0f;

  // Scenes before the entrance keep their framing; the entrance frames as round 1, a
  // lent round (a versus set's arena) as that round.
  if (FightState::ActiveSceneNo >= scene_no::kEntrance) {
    // Kept in FOV_Normal as well as given to the camera, so the round's framing can be read later
    // without asking for the round again. With no lender, tiers_scene gives the active scene's
    // number.
    FOV_Normal = nearest_round(tiers_scene(engine())).fov;
    if (eng::Camera* cam = scene().main_camera()) cam->fov = FOV_Normal;
  }

  set_text(coinsText, "0$");
  hide(WinPanel);
  hide(DefeatPanel);
  for (eng::Slider* bar : {B_Health_slider, A_Health_slider})
    if (bar) {
      // Both bars run from 0 to 100 and open full. For robot A that equals health_A as set above;
      // for robot B the 100 is written without reading health_B.
      bar->min_value = 0.0f;
      bar->max_value = 100.0f;
      bar->value = 100.0f;
    }

  // The requests are statics too, and a clip plays while its request is set, so one left over from
  // the previous fight would sound as this round opens.
  for (auto* request : {&PlayPunchSound, &PlaySuperPunchSound, &PlayJabCrossSound, &PlayKickSound,
                        &PlaySuperKickSound, &PlayLastKickSound, &PlayFlipKickSound, &PlayLegSweepKickSound,
                        &PlayPunchSound_B, &PlayInvertedKickSound_B, &PlayLegSweepSound_B, &PlayFaceKickSound_B})
    *request = false;

  set_text(PlayerCoinsTxt, "  ");
  // Has to come after the gift above, so that the texts show the charges just given.
  write_charge_texts();
}

// Never below 0: a charge is only there to spend while the count is above 0.
void scriptManager::spend_charge(const char* key) {
  // A count of 3 is stored as 2, while a count of 0 is left unwritten. The check sits here so that
  // callers need not repeat it.
  const int count = prefs().get_int(key);
  if (count > 0) prefs().set_int(key, count - 1);
}

// Reads the counts from the store each time and keeps no copy, so it must be called again after a
// purchase or a spent charge for the screen to agree with the save.
void scriptManager::write_charge_texts() {
  set_text(FlipKickText, "FLIP KICKS : " + std::to_string(prefs().get_int(keys::FlipKicks)));
  set_text(LegSweepText, "LEGSWEEP KICK : " + std::to_string(prefs().get_int(keys::LegSweeps)));
  set_text(SuperPunchText, "SUPER PUNCH : " + std::to_string(prefs().get_int(keys::SuperPunches)));
  set_text(SuperKickText, "SUPER KICK : " + std::to_string(prefs().get_int(keys::SuperKicks)));
}

}  // namespace game
