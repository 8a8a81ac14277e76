/*
 * Runs a practice fight on top of a scene made for rounds, with the save shut off for its length.
 * A launcher asks the session to start; the session checks the unlock, opens the sandbox over a
 * copy of the progress and requests the load. Once that scene is up, the coach draws its panel,
 * hands robot B's attack delays to the round controller and tends healths, charges and the readout
 * frame by frame. The session outlives the scenes, so the chosen behaviour and round live there,
 * and the scene-build hook decides when the practice is over.
 */
#include "game/training/Training.h"

#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/scene/operations.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/assets/robot_controllers.h"
#include "game/fight/scriptManager.h"
#include "game/menus/SelectionMenu.h"
#include "game/rounds.h"
#include "game/save/progress_keys.h"
#include "game/shared/screen_widgets.h"

namespace game::training {

namespace {


constexpr int kLastRound = round_number(scene_no::kLastFight);
constexpr float kNoAttack = 1.0e9f;  // an attack delay never reached

// Robot A's blow now, by its move flag, with the limb that lands it.
const char* blow_of_A() {
  // If several flags are set at once, the first in this order names the blow; with none set, the
  // last line answers.
  if (FightState::isSuperKick) return "LAST KICK (RIGHT FOOT)";
  if (FightState::isFlipKick) return "FLIP KICK (BOTH FEET)";
  if (FightState::isLegSweep) return "LEG SWEEP (LEFT FOOT)";
  if (FightState::isJabCross) return "JAB CROSS (BOTH HANDS)";
  if (FightState::iscomboPunch_A) return "POWER PUNCH (RIGHT HAND)";
  if (FightState::isR_punch) return "PUNCH (RIGHT HAND)";
  if (FightState::isKick1_A || FightState::isKick2_A) return "KICK (RIGHT FOOT)";
  return "CAR OR UPPERCUT";
}

std::string fixed(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

// The reference is taken before the pointer is moved away; the move hands over ownership and
// leaves the object where it is, so the hook can keep capturing it.
TrainingSession& TrainingSession::install(eng::Engine& engine) {
  auto session = std::make_unique<TrainingSession>(engine);
  TrainingSession& s = *session;
  engine.add_service(std::move(session));
  s.loads_ = engine.before_scene_build().add([&s](int number) { s.before_build(number); });
  return s;
}

// The range test comes first because the index goes straight into the table. An opponent without a
// key is open from the start; otherwise a nonzero stored value opens it.
bool TrainingSession::unlocked(int opponent) const {
  if (opponent < 0 || opponent >= static_cast<int>(opponents().size())) return false;
  const OpponentEntry& o = opponents()[static_cast<std::size_t>(opponent)];
  return !o.unlock_key || engine_.prefs().get_int(o.unlock_key) != 0;
}

bool TrainingSession::start(int opponent) {
  if (!unlocked(opponent)) return false;
  const OpponentEntry& o = opponents()[static_cast<std::size_t>(opponent)];
  // From here on nothing reaches the save: the progress as it stands, kept apart.
  std::vector<std::pair<std::string, int>> values;
  // Read before the sandbox opens, so the practice begins from the progress the player really has.
  for (const char* key : keys::all) values.emplace_back(key, engine_.prefs().get_int(key));
  engine_.sandbox().open(values);
  active_ = true;
  // Marks the coming build of this scene as the practice's own; without it before_build() would
  // take that load for the player leaving and close the sandbox at once.
  loading_ = true;
  // Its practice takes place in the scene of its first round.
  scene_ = o.first_scene;
  // Set anew at each start, so a choice made in an earlier practice does not carry over.
  behaviour = Behaviour::Round;
  round = round_number(scene_);
  engine_.request_load(scene_);
  return true;
}

// Lends nothing until the practice's own scene is the active one, nor while robot B stands still
// or only walks. The scene lent follows the chosen round, while the arena stays that of the
// opponent's first round.
std::optional<int> TrainingSession::lent_round_scene() const {
  if (!active_ || loading_ || behaviour != Behaviour::Round || engine_.active_scene_number() != scene_)
    return std::nullopt;
  return round + scene_no::kEntrance;
}

void TrainingSession::before_build(int number) {
  if (!active_) return;
  // Only the first build of the scene passes here. A second build of the same number finds
  // loading_ false and ends the practice like a load of another scene.
  if (loading_ && number == scene_) {
    loading_ = false;
    return;
  }
  // Whichever way the practice is left, it ends here, and the save is the save again.
  active_ = false;
  engine_.sandbox().close();
}

const eng::OperationTable& TrainingLauncher::operations() const {
  static const eng::OperationTable table{eng::op("StartTraining", &TrainingLauncher::StartTraining)};
  return table;
}

void TrainingLauncher::StartTraining() {
  TrainingSession* s = TrainingSession::of(engine());
  if (!s || !s->start(SelectionMenu::RoboNo)) engine().log().write("training: that opponent is still locked");
}

// Asks the same unlocked() that start() does, so this answer and what StartTraining() then does
// agree.
bool TrainingLauncher::can_train() const {
  const TrainingSession* s = TrainingSession::of(engine());
  return s && s->unlocked(SelectionMenu::RoboNo);
}

const eng::OperationTable& TrainingCoach::operations() const {
  using T = TrainingCoach;
  static const eng::OperationTable table{
      eng::op("TrainStill", &T::TrainStill),         eng::op("TrainWalk", &T::TrainWalk),
      eng::op("TrainRound", &T::TrainRound),         eng::op("TrainRoundDown", &T::TrainRoundDown),
      eng::op("TrainRoundUp", &T::TrainRoundUp),     eng::op("LeaveTraining", &T::LeaveTraining),
      eng::op("BlowPressed", &T::BlowPressed),
  };
  return table;
}

// True only with a session and a round controller present, so code behind this test uses both
// without checking again.
bool TrainingCoach::on() const {
  const TrainingSession* s = TrainingSession::of(engine());
  return s && s->active() && round && engine().active_scene_number() == s->scene();
}

void TrainingCoach::on_start() {
  if (!on()) return;
  // The panel comes before apply_behaviour(), which finds the TrainingMode label by name and
  // writes the first text into it.
  build_panel();
  for (eng::Button* b : {round->R_Punch_A, round->Kick, round->JabCross, round->flipKick, round->LegSweep,
                         round->superKick})
    if (b) b->bind_press(*this, "BlowPressed");
  apply_behaviour();
}

void TrainingCoach::apply_behaviour() {
  TrainingSession* s = TrainingSession::of(engine());
  if (!s) return;
  if (s->behaviour == Behaviour::Round) {
    // The round's damage tiers and kick hold are lent to the fight (lent_round_scene);
    // its delays come from the same row of the round table.
    const Round* r = round_at(s->round + scene_no::kEntrance);
    // One second stands in when the table has no row for the round.
    const float delay = r ? r->attack_delay : 1.0f;
    round->Attack_Delay_B = delay;
    round->Delay_Punch_B = delay;
  } else {
    // Standing still and only walking share this branch: both stop the attacks. What keeps robot B
    // from walking as well is the distance on_frame() sets.
    round->Attack_Delay_B = kNoAttack;
    round->Delay_Punch_B = kNoAttack;
  }
  if (eng::GameObject* label = scene().find("TrainingMode"))
    if (auto* t = label->get<eng::Text>())
      t->text = s->behaviour == Behaviour::StandStill ? "ROBOT B STANDS STILL"
                : s->behaviour == Behaviour::WalkOnly ? "ROBOT B ONLY WALKS"
                                                      : "ROBOT B FIGHTS AS IN ROUND " + std::to_string(s->round);
}

void TrainingCoach::on_frame() {
  if (!on()) return;
  const TrainingSession& s = *TrainingSession::of(engine());
  // The last blow: robot B's health fell since the last frame.
  const float now_B = FightState::health_B;
  // The drop is read before the refills below: a blow from 30 to 5 would otherwise be back at 100
  // and go unseen.
  if (now_B < last_health_B_) {
    // Zero means no press yet and gives a count of 0. A press at frame 100 with the drop seen at
    // frame 112 reads 12.
    const std::uint64_t frames = press_frame_ ? clock().frame_count() - press_frame_ : 0;
    last_blow_ = fixed(last_health_B_ - now_B) + " DAMAGE\n" + blow_of_A() + "\n" + std::to_string(frames) +
                 " FRAMES, PRESS TO CONTACT";
  }
  // At or below, not an exact value, so a blow that skips past the mark, say from 25 to -3, is
  // refilled too.
  if (FightState::health_A <= kRefillA) FightState::health_A = 100.0f;
  if (FightState::health_B <= kRefillB) {
    FightState::health_B = 100.0f;
    // Robot B back on its feet is a new bout: the last kick may be practised again.
    round->SKIP = false;
  }
  // Taken after the refill. Were 5 kept here while the health went back to 100, the next blow, to
  // 90, would not count as a fall.
  last_health_B_ = FightState::health_B;
  // Special moves for free: the charges never run out (in the sandbox only).
  for (const char* key : {keys::FlipKicks, keys::LegSweeps, keys::SuperPunches, keys::SuperKicks})
    if (engine().prefs().get_int(key) < kFreeCharges) engine().prefs().set_int(key, kFreeCharges);
  // Standing still: robot B's controller never sees a reason to walk.
  if (s.behaviour == Behaviour::StandStill && round->Anim_B) {
    round->Anim_B->set_float("distance", assets::kStandingDistance);
  }
  show_readout();
}

void TrainingCoach::show_readout() {
  eng::GameObject* o = scene().find("TrainingReadout");
  auto* t = o ? o->get<eng::Text>() : nullptr;
  if (!t) return;
  const std::string state = round->Anim_B ? round->Anim_B->current_state_name() : "";
  // The prefix is 11 characters long, so "Base Layer.ReadyIdle" reads "ReadyIdle"; a name without
  // it is shown whole.
  const std::string short_state = state.rfind("Base Layer.", 0) == 0 ? state.substr(11) : state;
  t->text = "LAST BLOW: " + last_blow_ + "\nROBOT B: " + short_state + "\nDISTANCE: " + fixed(FightState::disAB);
}

void TrainingCoach::TrainStill() {
  // The choice is stored in the session first, since apply_behaviour() reads it from there.
  if (TrainingSession* s = TrainingSession::of(engine())) s->behaviour = Behaviour::StandStill;
  if (on()) apply_behaviour();
}

void TrainingCoach::TrainWalk() {
  if (TrainingSession* s = TrainingSession::of(engine())) s->behaviour = Behaviour::WalkOnly;
  if (on()) apply_behaviour();
}

void TrainingCoach::TrainRound(int n) {
  TrainingSession* s = TrainingSession::of(engine());
  // A round outside the table is ignored, not clamped, and leaves behaviour and round as they
  // were.
  if (!s || n < 1 || n > kLastRound) return;
  s->behaviour = Behaviour::Round;
  s->round = n;
  if (on()) apply_behaviour();
}

void TrainingCoach::TrainRoundDown() {
  // Goes through TrainRound() even at round 1, so the button also brings robot B back to fighting
  // from standing or walking.
  if (TrainingSession* s = TrainingSession::of(engine())) TrainRound(s->round > 1 ? s->round - 1 : 1);
}

void TrainingCoach::TrainRoundUp() {
  if (TrainingSession* s = TrainingSession::of(engine())) TrainRound(s->round < kLastRound ? s->round + 1 : kLastRound);
}

void TrainingCoach::LeaveTraining() {
  // Only the load is requested here; before_build() closes the sandbox when the next scene is
  // built.
  if (!on()) return;
  engine().request_load(scene_no::kPlayerSelection);
}

void TrainingCoach::BlowPressed() { press_frame_ = clock().frame_count(); }

void TrainingCoach::build_panel() {
  eng::GameObject* canvas = scene().find("Canvas");
  if (!canvas) return;
  eng::GameObject& panel = scene().create("TrainingPanel", canvas);
  // The left of the ring, under robot A's name: clear of the pause button and the controls.
  constexpr glm::vec2 kTopLeft{0.0f, 0.0f};
  constexpr float kColumn = 340.0f;
  constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f}, kGold{1.0f, 0.85f, 0.3f, 1.0f};
  constexpr glm::vec4 kButton{0.95f, 0.95f, 0.97f, 0.95f};
  // Returns the widget so a caller can fill in its text; the TrainingMode label is left for
  // apply_behaviour().
  auto text = [&](const char* name, float y, glm::vec2 size, float font, glm::vec4 color) -> eng::Text& {
    auto& t = add_widget<eng::Text>(scene(), panel, name, kTopLeft, {kColumn, y}, size, color);
    t.font_size = font;
    t.align = eng::Text::Align::Center;
    return t;
  };
  text("TrainingTag", 200.0f, {500.0f, 70.0f}, 60.0f, kGold).text = "TRAINING";
  text("TrainingMode", 258.0f, {640.0f, 44.0f}, 30.0f, kWhite);
  text("TrainingReadout", 375.0f, {640.0f, 170.0f}, 27.0f, kWhite).text = "LAST BLOW: NONE YET";
  struct Spec {
    const char* name;
    const char* label;
    // Must match a name in the operations() table, as the press is bound by that name.
    const char* op;
    const char* key;
    glm::vec2 at;
    float width;
  };
  // Steps of 170 between buttons 150 wide, and of 200 between those 180 wide, leave 20 between
  // neighbours in both rows.
  constexpr Spec kButtons[] = {
      {"TrainStill", "STILL", "TrainStill", "1", {kColumn - 170.0f, 510.0f}, 150.0f},
      {"TrainWalk", "WALK", "TrainWalk", "2", {kColumn, 510.0f}, 150.0f},
      {"TrainingHome", "HOME", "LeaveTraining", "H", {kColumn + 170.0f, 510.0f}, 150.0f},
      {"TrainRoundDown", "ROUND -", "TrainRoundDown", "3", {kColumn - 100.0f, 600.0f}, 180.0f},
      {"TrainRoundUp", "ROUND +", "TrainRoundUp", "4", {kColumn + 100.0f, 600.0f}, 180.0f},
  };
  for (const Spec& s : kButtons) {
    auto& b = add_widget<eng::Button>(scene(), panel, s.name, kTopLeft, s.at, {s.width, 70.0f}, kButton);
    b.label = s.label;
    b.key_hint = s.key;
    b.bind_press(*this, s.op);
  }
  // A gamepad's B (or Back) leaves too.
  if (eng::GameObject* home = scene().find("TrainingHome"))
    if (auto* b = home->get<eng::Button>()) b->is_back = true;
  lower_under_panels(scene(), panel);
}

}  // namespace game::training
