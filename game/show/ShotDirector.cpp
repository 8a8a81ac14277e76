#include "game/show/ShotDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/shared/lookup.h"
#include "game/show/UnscoredContact.h"
#include "game/show/framing.h"

namespace game {

namespace {

// How quickly a close-up follows the robots it frames (share of the gap per second).
constexpr float kFollow = 6.0f;

// In the fall the close-up keeps up with robots flung about, and comes back out to the
// whole pair over this many real seconds.
constexpr float kFallFollow = 24.0f;
constexpr float kBackOut = 0.4f;

// The winner's shot swings about the pair this slowly (radians of the swing per second).
constexpr float kDriftRate = 0.22f;

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void collect_widgets(eng::GameObject& o, std::vector<eng::Widget*>& out) {
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<eng::Widget*>(c.get())) out.push_back(w);
  for (eng::GameObject* child : o.children()) collect_widgets(*child, out);
}

// The fight's own shot must show this much of each robot at a blow, or the blow cuts.
constexpr float kOwnSeenAtLeast = 0.95f;
// A shot that puts more of a robot than this under the controls is left: the fight's
// own for a close-up (held this long at least), a close-up for a better one (chosen
// again at most this often).
constexpr float kCoveredAtMost = 0.005f;
constexpr float kUncoverSeconds = 0.5f;
constexpr float kRechooseSeconds = 0.1f;
// While a close-up has robots under the controls it follows them faster.
constexpr float kCoveredFollow = 18.0f;

}  // namespace

bool ShotDirector::shows_blow(const eng::Camera::Shot& own, const framing::Bounds& a, const framing::Bounds& b) const {
  if (!framing::shows_both(own, framing::kAspect, a, b)) return false;
  const glm::vec2 seen =
      framing::seen_shares(own, framing::kAspect, framing::parts_of(*robot_A_), framing::parts_of(*robot_B_)).seen;
  return std::min(seen.x, seen.y) >= kOwnSeenAtLeast;
}

void ShotDirector::on_start() {
  robot_A_ = find_tagged(*this, "Robo_ACol");
  robot_B_ = find_tagged(*this, "Robo_BCol");
  if (eng::GameObject* cam = main_camera_object(*this)) camera_ = cam->get<eng::Camera>();
  const auto card = [&](const char* name, std::vector<CardPart>& out) {
    eng::GameObject* panel = scene().find_any(name);
    if (!panel) return;
    std::vector<eng::Widget*> parts;
    collect_widgets(*panel, parts);
    for (eng::Widget* w : parts)
      if (!w->fill) out.push_back({w, w->offset.x});  // the veil stays over the window
  };
  card("WinPanel", win_card_);
  card("DefeatPanel", defeat_card_);
}

void ShotDirector::on_late_frame() {
  // A held game (paused, covered) holds its picture too, close-ups and all.
  if (!camera_ || !robot_A_ || !robot_B_ || clock().scale() <= 0.0f) return;
  // Real time: the shots keep their speed in slow motion.
  const float dt = static_cast<float>(clock().real_delta());
  const float health_a = FightState::health_A, health_b = FightState::health_B;
  if (!primed_) last_A_ = health_a, last_B_ = health_b, primed_ = true;
  const UnscoredContact* unscored = UnscoredContact::of(robot_B_);
  const int touches = unscored ? unscored->count() : 0;
  const bool landed = health_a < last_A_ - 1e-3f || health_b < last_B_ - 1e-3f || touches != unscored_;
  last_A_ = health_a, last_B_ = health_b, unscored_ = touches;

  if (FightState::isWin || FightState::isLose || health_a <= 0.0f || health_b <= 0.0f) {
    if (ended_for_ < 0.0f) {
      ended_for_ = 0.0f;
      close_up_left_ = 0.0f;
    } else {
      ended_for_ += dt;
    }
    return end_of_round(dt);
  }
  if (!blow_close_ups) return camera_->cut.reset();

  const framing::Bounds a = framing::bounds_of(*robot_A_), b = framing::bounds_of(*robot_B_);
  if (a.empty || b.empty) {  // robot A is the car: its own camera shows the ram
    camera_->cut.reset();
    close_up_left_ = 0.0f;
    return;
  }
  const eng::Camera::Shot own{camera_->object().position(), camera_->object().rotation(), camera_->fov};
  const framing::Hud hud = framing::hud_of(scene());
  const std::vector<framing::Part> parts_a = framing::parts_of(*robot_A_), parts_b = framing::parts_of(*robot_B_);
  const auto covered = [&](const eng::Camera::Shot& shot) { return framing::most_covered(shot, hud, parts_a, parts_b); };
  const bool fresh = close_up_left_ <= 0.0f;
  const bool blow = landed && (!fresh || !shows_blow(own, a, b));
  // The fight's own shot is checked while it is shown, and as a close-up ends.
  const bool own_hidden = close_up_left_ <= dt && covered(own) > kCoveredAtMost;
  rechoose_in_ -= dt;
  // A close-up is moved on as a robot nears the controls, before it reaches them, and
  // at once when one is under them.
  const bool cut_covered =
      !fresh && framing::most_covered(shot_, hud.with_room(), parts_a, parts_b) > kCoveredAtMost;
  const bool stale = cut_covered && (rechoose_in_ <= 0.0f || covered(shot_) > kCoveredAtMost);
  if (blow || own_hidden || stale) {
    if (fresh) {
      // From robot A's right, as the fight's camera looks: the robots keep their sides.
      glm::vec3 line = b.centre() - a.centre();
      line.y = 0.0f;
      const glm::vec3 side = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), line);
      // Limbs sink into what they strike: the shot is chosen for what it hides least.
      how_ = framing::best_close_up(parts_a, parts_b, side, framing::kAspect, hud);
      shot_ = framing::two_shot(a, b, how_, framing::kAspect);
    } else if (stale) {
      // Moved, not turned: swinging round to another side would sweep past the robots.
      how_ = framing::placed_close_up(parts_a, parts_b, how_, framing::kAspect, hud);
    }
    rechoose_in_ = kRechooseSeconds;
    close_up_left_ = std::max(close_up_left_, blow ? kCloseUpSeconds : kUncoverSeconds);
  }
  if (close_up_left_ <= 0.0f) {
    camera_->cut.reset();
    return;
  }
  close_up_left_ -= dt;
  shot_ = framing::blend(shot_, framing::two_shot(a, b, how_, framing::kAspect),
                         std::min(1.0f, (cut_covered ? kCoveredFollow : kFollow) * dt));
  camera_->cut = shot_;
}

void ShotDirector::end_of_round(float dt) {
  const bool won = FightState::isWin || FightState::health_B <= 0.0f;
  // The card comes as the fall is over: over the close-up it would hide the loser.
  if (won)
    slide_card(win_card_, (ended_for_ - kFallSeconds) / kCardSlide);
  else
    slide_card(defeat_card_, (ended_for_ - kDefeatBeat) / kCardSlide);

  const framing::Bounds a = framing::bounds_of(*robot_A_), b = framing::bounds_of(*robot_B_);
  if (a.empty || b.empty) return camera_->cut.reset();

  const framing::Bounds& winner = won ? a : b;
  const framing::Bounds& loser = won ? b : a;
  // The blow and the fall, both robots in the picture; then the winner's shot.
  if (ended_for_ <= 0.0f) {
    glm::vec3 line = winner.centre() - loser.centre();
    line.y = 0.0f;
    // The fight's controls leave at the knock-out: nothing to keep clear of.
    how_ = framing::best_close_up(framing::parts_of(*robot_A_), framing::parts_of(*robot_B_),
                                  glm::cross(line, glm::vec3(0.0f, 1.0f, 0.0f)), framing::kAspect);
  }
  // Near enough at the blow for a thrown loser to stand tall, then back to the whole
  // pair: the winner's pose may come back from the blow faster than a shot can pan.
  framing::CloseUp how = how_;
  how.nearer += (1.0f - how.nearer) * smooth(ended_for_ / kBackOut);
  const eng::Camera::Shot close = framing::two_shot(a, b, how, framing::kAspect);
  const float drift = std::sin(std::max(0.0f, ended_for_ - kFallSeconds) * kDriftRate);
  const eng::Camera::Shot end = framing::end_shot(winner, loser, framing::kAspect, drift);
  const eng::Camera::Shot wanted =
      framing::blend(close, end, smooth((ended_for_ - kFallSeconds) / kToWinnerSeconds));
  const float follow = ended_for_ < kFallSeconds ? kFallFollow : kFollow;
  shot_ = ended_for_ <= 0.0f ? wanted : framing::blend(shot_, wanted, std::min(1.0f, follow * dt));
  camera_->cut = shot_;
}

void ShotDirector::slide_card(const std::vector<CardPart>& card, float t) {
  // In from the left edge, easing to its place.
  const float k = 1.0f - smooth(t);
  for (const CardPart& p : card) p.widget->offset.x = p.x - 1700.0f * k;
}

}  // namespace game
