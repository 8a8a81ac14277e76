// The round controller's construction, operation table and round set-up.
#include "game/fight/scriptManager.h"

#include "engine/anim/animator.h"

namespace game {

namespace {
int state_id(const char* short_name) { return eng::Animator::hash(std::string("Base Layer.") + short_name); }
}  // namespace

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

// Placeholders until the round set-up lands.
void scriptManager::on_create() {}
void scriptManager::on_start() {}
void scriptManager::spend_charge(const char*) {}
void scriptManager::write_charge_texts() {}

}  // namespace game
