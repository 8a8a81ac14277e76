#include "game/show/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/assets/tags.h"
#include "game/fight/fight_state.h"
#include "game/shared/lookup.h"
#include "game/show/motion.h"
#include "game/show/UnscoredContact.h"

namespace game {

namespace {

// The parts that strike, by the names the rigs give their limb volumes.
constexpr const char* kStrikers[] = {tags::ARHC, tags::ALHC, tags::ARFC, tags::ALFC,
                                     tags::ARLC, tags::BRHC, tags::BRFC, tags::BLFC};
constexpr glm::vec3 kChest{0.0f, 1.35f, 0.0f};
constexpr glm::vec3 kBonnet{0.0f, 0.8f, 0.0f};

using Look = HitFeedback::BlowLook;

// Light blows spark warm and small and hold 3 or 4 frames; the power moves burn in
// their fire's own colour, the special moves in theirs, and hold 6 to 8.
struct MoveLook {
  const eng::Static<bool>* flag;
  Look look;
};
const MoveLook kLooksOnB[] = {
    {&FightState::isSuperKick, {{1.0f, 0.8f, 0.15f, 1.0f}, 1.6f, 8, 0.24f}},      // gold, the finisher
    {&FightState::isFlipKick, {{0.75f, 0.4f, 1.0f, 1.0f}, 1.35f, 8, 0.22f}},      // violet
    {&FightState::iscomboPunch_A, {{0.3f, 0.7f, 1.0f, 1.0f}, 1.3f, 7, 0.2f}},     // the power fire's blue
    {&FightState::isKick2_A, {{0.5f, 0.55f, 1.0f, 1.0f}, 1.3f, 7, 0.2f}},         // the power kick's indigo
    {&FightState::isLegSweep, {{0.95f, 0.75f, 0.45f, 1.0f}, 1.15f, 6, 0.17f}},    // dust off the mat
    {&FightState::isKick1_A, {{1.0f, 0.6f, 0.2f, 1.0f}, 0.85f, 4, 0.09f}},
    {&FightState::isJabCross, {{1.0f, 0.85f, 0.45f, 1.0f}, 0.75f, 4, 0.08f}},
    {&FightState::isR_punch, {{1.0f, 0.9f, 0.55f, 1.0f}, 0.65f, 3, 0.07f}},
};
const MoveLook kLooksOnA[] = {
    {&FightState::isSuperInvertedKick_B, {{1.0f, 0.25f, 0.2f, 1.0f}, 1.25f, 7, 0.2f}},
    {&FightState::isLegSweep_B, {{0.95f, 0.75f, 0.45f, 1.0f}, 1.1f, 6, 0.16f}},
    {&FightState::isKick_B, {{1.0f, 0.45f, 0.15f, 1.0f}, 1.0f, 6, 0.14f}},
    {&FightState::isR_punch_B, {{1.0f, 0.55f, 0.3f, 1.0f}, 0.7f, 3, 0.08f}},
};

void collect_parts(eng::GameObject& o, std::vector<eng::Visual*>& out) {
  if (auto* v = o.get<eng::Visual>()) out.push_back(v);
  for (eng::GameObject* c : o.children()) collect_parts(*c, out);
}

}  // namespace

void HitFeedback::on_start() {
  a_.robot = find_tagged(*this, tags::Robo_ACol);
  b_.robot = find_tagged(*this, tags::Robo_BCol);
  a_.attacker = b_.robot;
  b_.attacker = a_.robot;
  a_.spark = HitSpark_A;
  b_.spark = HitSpark_B;
  auto bar = [&](const char* name) {
    eng::GameObject* o = find_named(*this, name);
    return o ? o->get<eng::Slider>() : nullptr;
  };
  a_.bar = bar("A_Health_slider");
  b_.bar = bar("B_Health_slider");
  for (Side* s : {&a_, &b_})
    if (s->robot) collect_parts(*s->robot, s->parts);
  if (eng::GameObject* cam = main_camera_object(*this)) camera_ = cam->get<eng::Camera>();
  car_back_ = false;
}

void HitFeedback::on_frame() {
  // Real time: the feedback keeps its pace in the slow motion of a knockout.
  const float dt = static_cast<float>(clock().real_delta());
  clock_ += dt;
  motion_ = motion(engine());
  const float health_a = FightState::health_A, health_b = FightState::health_B;
  if (!primed_) {
    // Every start-up has run by now: the healths are the round's own.
    a_.last = health_a, b_.last = health_b;
    primed_ = true;
  }
  if (const UnscoredContact* u = UnscoredContact::of(b_.robot); u && u->count() != unscored_) {
    unscored_ = u->count();
    struck(b_, kUppercut);
  }
  // The ram strikes as the car meets robot B and turns to drive back.
  const bool rammed = car_rammed && *car_rammed;
  if (rammed && !car_back_) {
    struck(b_, look_of_blow(true, ram_damage));
    if (b_.spark && car && b_.robot) b_.spark->object().set_position(ram_point());
    ram_unpaid_ = true;
  }
  car_back_ = rammed;
  watch(a_, health_a, dt);
  watch(b_, health_b, dt);

  shake_left_ = std::max(0.0f, shake_left_ - dt);
  if (camera_) {
    const float k = motion_.shake * shake_size_ * shake_left_ / kShakeSeconds;
    camera_->shake = k * glm::vec3(std::sin(clock_ * 71.0f), std::sin(clock_ * 53.0f + 1.3f), std::sin(clock_ * 61.0f + 2.1f));
  }
}

void HitFeedback::watch(Side& side, float health, float dt) {
  if (health < side.last - 1e-3f) {
    if (&side == &b_ && ram_unpaid_) {
      ram_unpaid_ = false;  // the ram's cost: its burst was shown at the ram, the bar still waits
      side.trail_hold = kTrailHold;
    } else {
      struck(side, look_of_blow(&side == &b_, side.last - health));
    }
  }
  side.last = health;

  if (side.spark) {
    side.spark_left = std::max(0.0f, side.spark_left - dt);
    side.spark->age = eng::ParticleEffect::kBurstSeconds - side.spark_left;
    if (side.spark_left <= 0.0f && side.spark->is_playing()) {
      side.spark->stop();
      side.spark->object().hide();
    }
  }
  side.flash_left = std::max(0.0f, side.flash_left - dt);
  for (eng::Visual* v : side.parts) v->flash = side.flash_peak * motion_.flash * side.flash_left / kFlashSeconds;

  if (side.bar) {
    eng::Slider& bar = *side.bar;
    // A spent bar is empty at once: the knock-out itself says what the last blow took.
    if (health <= bar.min_value) {
      bar.trail = bar.min_value;
    } else if (bar.trail <= bar.value) {
      bar.trail = bar.value;
    } else if (side.trail_hold > 0.0f) {
      side.trail_hold -= dt;
    } else {
      bar.trail = std::max(bar.value, bar.trail - kTrailDrain * dt);
    }
  }
}

HitFeedback::BlowLook HitFeedback::look_of_blow(bool on_b, float damage) {
  for (const MoveLook& m : on_b ? std::span<const MoveLook>(kLooksOnB) : std::span<const MoveLook>(kLooksOnA))
    if (*m.flag) return m.look;
  // A car's ram, a test's own blow: sized by what it took.
  const float weight = std::clamp(damage / 10.0f, 0.0f, 2.0f);
  return {{1.0f, 0.7f, 0.3f, 1.0f}, 0.5f + 0.4f * weight, weight >= 1.0f ? 6 : 3, 0.04f + 0.09f * weight};
}

// A pink flare and a light blow's hold: the surprise is the point, not the weight.
const HitFeedback::BlowLook HitFeedback::kUppercut{{1.0f, 0.4f, 0.7f, 1.0f}, 0.9f, 4, 0.1f};

void HitFeedback::struck(Side& side, const BlowLook& look) {
  if (side.spark) {
    side.spark->object().set_position(contact(side));
    side.spark->object().show();
    side.spark->color = look.spark;
    side.spark->size = look.size;
    side.spark->play();
    side.spark_left = eng::ParticleEffect::kBurstSeconds;
    side.spark->age = 0.0f;
  }
  // Heavy blows flash brighter.
  side.flash_left = kFlashSeconds;
  side.flash_peak = std::min(1.0f, 0.55f + 0.04f * static_cast<float>(look.hit_stop)) * strength.flash;
  side.trail_hold = kTrailHold;
  shake_size_ = std::max(shake_left_ > 0.0f ? shake_size_ * shake_left_ / kShakeSeconds : 0.0f,
                         look.shake * strength.shake);
  shake_left_ = kShakeSeconds;
  int frames = static_cast<int>(std::lround(static_cast<float>(look.hit_stop) * strength.hit_stop));
  if (std::isfinite(motion_.longest_hit_stop))
    frames = std::min(frames, static_cast<int>(motion_.longest_hit_stop * 60.0));
  if (frames > 1) clock().hold_picture(frames);
}

glm::vec3 HitFeedback::ram_point() const {
  // On robot B's front towards the car, at the car's bonnet.
  glm::vec3 towards = car->position() - b_.robot->position();
  towards.y = 0.0f;
  const float len = glm::length(towards);
  return b_.robot->position() + kBonnet + (len > 1e-3f ? towards / len * 0.45f : glm::vec3(0.0f));
}

glm::vec3 HitFeedback::contact(const Side& side) const {
  if (!side.robot) return glm::vec3(0.0f);
  const glm::vec3 chest = side.robot->position() + kChest;
  if (!side.attacker) return chest;
  // The attacker's striking part nearest the struck robot is the one that landed.
  const eng::GameObject* best = nullptr;
  float best_distance = 1e9f;
  for (const char* name : kStrikers) {
    const eng::GameObject* limb = side.attacker->descendant(name);
    if (!limb || !limb->active()) continue;
    const float d = glm::distance(limb->position(), chest);
    if (d < best_distance) best = limb, best_distance = d;
  }
  if (!best) {
    // A car or a missing rig: the front of the struck robot, towards the attacker.
    glm::vec3 towards = side.attacker->position() - side.robot->position();
    towards.y = 0.0f;
    const float len = glm::length(towards);
    return chest + (len > 1e-3f ? towards / len * 0.4f : glm::vec3(0.0f));
  }
  // A little towards the struck robot: the burst sits on its surface, not in the fist.
  return glm::mix(best->position(), chest, 0.2f);
}

}  // namespace game
