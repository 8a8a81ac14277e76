#pragma once
// What a landed blow looks like: a spark burst where it struck (HitSpark_A on robot A,
// HitSpark_B on robot B, shown while it plays) in the move's own colour and size, a
// short flash of the struck robot, a hit-stop (the picture holds for a few frames
// while game time runs on), a shake of the drawn picture, and the health just lost
// lingering on the bar before it drains (with reduced motion: no shake, a soft flash,
// a short hit-stop). Watches the two healths, so every blow that
// costs health shows, whoever dealt it, and robot B's unscored contacts (the uppercut);
// the car's ram shows where and when the car meets robot B, not when its cost comes.
// Changes nothing the fight reads.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"
#include "game/show/motion.h"

namespace eng {
class Camera;
class GameObject;
class ParticleEffect;
class Slider;
class Visual;
}  // namespace eng

namespace game {

class HitFeedback : public eng::Component {
 public:
  std::string_view class_name() const override { return "HitFeedback"; }
  /// The bursts, set by the scene (they are hidden, so no look-up finds them).
  eng::ParticleEffect* HitSpark_A = nullptr;
  eng::ParticleEffect* HitSpark_B = nullptr;
  /// The car, the flag that it has met robot B, and what the ram costs: set by the scene.
  eng::GameObject* car = nullptr;
  const eng::Static<bool>* car_rammed = nullptr;
  float ram_damage = 0.0f;

  void on_start() override;
  void on_frame() override;

  /// Seconds the lost health waits on the bar before it drains, and how fast it goes.
  static constexpr float kTrailHold = 0.45f;
  static constexpr float kTrailDrain = 45.0f;  ///< health per second
  static constexpr float kFlashSeconds = 0.14f;
  static constexpr float kShakeSeconds = 0.3f;

  /// How strong the impact is drawn, 1 in full: the shake's size, the flash's
  /// brightness and the hit-stop's length are each scaled here and nowhere else (a
  /// player who wants less motion turns them down).
  struct Strength {
    float shake = 1.0f, flash = 1.0f, hit_stop = 1.0f;
  };
  Strength strength;

  /// How a blow of one move looks; the last row is any other blow, sized by its damage.
  struct BlowLook {
    glm::vec4 spark;   ///< the burst's colour
    float size;        ///< the burst's size
    int hit_stop;      ///< frames the picture holds (3 or 4 light, 6 to 8 heavy)
    float shake;       ///< the shake's size
  };
  /// The look of the blow that robot A (`on_b`) or robot B lands now, from the
  /// fight's move flags.
  static BlowLook look_of_blow(bool on_b, float damage);
  /// The look of the surprise uppercut, which lands without a cost.
  static const BlowLook kUppercut;

 private:
  /// One robot as the target of blows.
  struct Side {
    eng::GameObject* robot = nullptr;
    eng::GameObject* attacker = nullptr;
    eng::ParticleEffect* spark = nullptr;
    eng::Slider* bar = nullptr;
    std::vector<eng::Visual*> parts;
    float last = 0.0f;
    float spark_left = 0.0f, flash_left = 0.0f, flash_peak = 0.0f, trail_hold = 0.0f;
  };
  void watch(Side& side, float health, float dt);
  void struck(Side& side, const BlowLook& look);
  /// Where the attacker's nearest limb meets the struck robot.
  glm::vec3 contact(const Side& side) const;
  /// Where the car meets robot B.
  glm::vec3 ram_point() const;

  Side a_, b_;
  bool car_back_ = false;    // the car was driving back last frame
  bool ram_unpaid_ = false;  // the ram was shown, its cost not yet taken
  eng::Camera* camera_ = nullptr;
  float shake_left_ = 0.0f, shake_size_ = 0.0f, clock_ = 0.0f;
  Motion motion_;  // the player's setting, read once a frame
  int unscored_ = 0;
  bool primed_ = false;
};

}  // namespace game
