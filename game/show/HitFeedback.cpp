#include "game/show/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/shared/lookup.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/show/motion.h"

namespace game {

namespace {

// The parts that strike, by the names the rigs give their limb volumes.
constexpr const char* kStrikers[] = {"ARHC", "ALHC", "ARFC", "ALFC", "ARLC", "BRHC", "BRFC", "BLFC"};
constexpr glm::vec3 kChest{0.0f, 1.35f, 0.0f};

void collect_parts(eng::GameObject& o, std::vector<eng::Visual*>& out) {
  if (auto* v = o.get<eng::Visual>()) out.push_back(v);
  for (eng::GameObject* c : o.children()) collect_parts(*c, out);
}

}  // namespace

void HitFeedback::on_start() {
  a_.robot = find_tagged(*this, "Robo_ACol");
  b_.robot = find_tagged(*this, "Robo_BCol");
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
}

void HitFeedback::on_frame() {
  // Real time: the feedback keeps its pace in the slow motion of a knockout.
  const float dt = static_cast<float>(clock().real_delta());
  clock_ += dt;
  motion_ = motion(engine());
  const float health_a = scriptManager::health_A, health_b = lookatMe_B::health_B;
  if (!primed_) {
    // Every start-up has run by now: the healths are the round's own.
    a_.last = health_a, b_.last = health_b;
    primed_ = true;
  }
  watch(a_, health_a, dt);
  watch(b_, health_b, dt);

  shake_left_ = std::max(0.0f, shake_left_ - dt);
  if (camera_) {
    const float k = motion_.shake * shake_size_ * shake_left_ / kShakeSeconds;
    camera_->shake = k * glm::vec3(std::sin(clock_ * 71.0f), std::sin(clock_ * 53.0f + 1.3f), std::sin(clock_ * 61.0f + 2.1f));
  }
}

void HitFeedback::watch(Side& side, float health, float dt) {
  if (health < side.last - 1e-3f) struck(side, side.last - health);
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
  for (eng::Visual* v : side.parts) v->flash = 0.75f * motion_.flash * side.flash_left / kFlashSeconds;

  if (side.bar) {
    eng::Slider& bar = *side.bar;
    if (bar.trail <= bar.value) {
      bar.trail = bar.value;
    } else if (side.trail_hold > 0.0f) {
      side.trail_hold -= dt;
    } else {
      bar.trail = std::max(bar.value, bar.trail - kTrailDrain * dt);
    }
  }
}

void HitFeedback::struck(Side& side, float damage) {
  // The power moves, the sweep, the flip kick and the last kick take the most health:
  // their bursts, flashes and shakes are the biggest.
  const float weight = std::clamp(damage / 10.0f, 0.0f, 2.0f);
  if (side.spark) {
    side.spark->object().set_position(contact(side));
    side.spark->object().show();
    side.spark->size = 0.5f + 0.4f * weight;
    side.spark->play();
    side.spark_left = eng::ParticleEffect::kBurstSeconds;
    side.spark->age = 0.0f;
  }
  side.flash_left = kFlashSeconds;
  side.trail_hold = kTrailHold;
  shake_size_ = std::max(shake_left_ > 0.0f ? shake_size_ * shake_left_ / kShakeSeconds : 0.0f,
                         0.04f + 0.09f * weight);
  shake_left_ = kShakeSeconds;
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
