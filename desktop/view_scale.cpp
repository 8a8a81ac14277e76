#include "desktop/view_scale.h"

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

// Shares of the budget: past kHigh the scale drops at once, under kLow it may rise.
constexpr double kHigh = 0.85, kMissed = 0.95, kAim = 0.7, kLow = 0.6;
constexpr double kKeep = 0.75;  // weight of the past in the smoothed frame time

float held(float v) { return std::clamp(v, ViewScale::kLowest, 1.0f); }
float to_step(float v) { return std::round(v / ViewScale::kStep) * ViewScale::kStep; }

}  // namespace

void ViewScale::set_limits(const eng::ViewQuality& limits, bool follows_time) {
  limits_ = limits;
  limits_.scale_ceiling = held(limits.scale_ceiling);
  limits_.scale_floor = std::min(held(limits.scale_floor), limits_.scale_ceiling);
  if (limits.scale_fixed > 0.0f) limits_.scale_fixed = std::min(held(limits.scale_fixed), limits_.scale_ceiling);
  if (limits_.antialias != eng::ViewQuality::Antialias::Auto) antialias_ = limits_.antialias == eng::ViewQuality::Antialias::On;
  if (limits_.scale_fixed > 0.0f)
    scale_ = limits_.scale_fixed;
  else if (follows_time && !limited_)
    scale_ = limits_.scale_floor;  // climbing from the floor misses no frame on the way
  else
    scale_ = std::clamp(scale_, limits_.scale_floor, limits_.scale_ceiling);
  limited_ = true;
}

void ViewScale::step_down(double seconds, double budget) {
  // The cost of the 3D view goes with its pixels, the square of the scale.
  const double worst = std::max(seconds, smoothed_);
  const float aimed = scale_ * static_cast<float>(std::sqrt(kAim * budget / worst));
  const float next = std::clamp(std::min(std::floor(aimed / kStep + 1e-3f) * kStep, to_step(scale_ - kStep)), limits_.scale_floor,
                                limits_.scale_ceiling);
  smoothed_ *= static_cast<double>(next * next) / static_cast<double>(scale_ * scale_);
  scale_ = next;
}

bool ViewScale::drop_antialias() {
  // Anti-aliasing goes first: it is the dearest and the least missed.
  if (!antialias_ || limits_.antialias != eng::ViewQuality::Antialias::Auto) return false;
  antialias_ = false;
  antialias_failed_ = true;
  smoothed_ = 0.0;
  return true;
}

bool ViewScale::calm_spell_over(bool calm) {
  if (!calm) {
    calm_ = 0;
    return false;
  }
  if (++calm_ < kCalmFrames) return false;
  calm_ = 0;
  return true;
}

void ViewScale::try_antialias() {
  if (limits_.antialias != eng::ViewQuality::Antialias::Auto || antialias_ || antialias_failed_) return;
  antialias_ = true;
  smoothed_ = 0.0;
}

void ViewScale::observe(double seconds, double budget) {
  if (!(seconds >= 0.0) || !(budget > 0.0)) return;
  smoothed_ = smoothed_ > 0.0 ? kKeep * smoothed_ + (1.0 - kKeep) * seconds : seconds;
  const bool over = seconds > kMissed * budget || smoothed_ > kHigh * budget;
  if (over) {
    calm_ = 0;
    if (drop_antialias()) return;
    if (limits_.scale_fixed <= 0.0f && scale_ > limits_.scale_floor) step_down(seconds, budget);
    return;
  }
  if (!calm_spell_over(smoothed_ < kLow * budget)) return;
  if (limits_.scale_fixed <= 0.0f && scale_ < limits_.scale_ceiling) {
    // Straight to what the budget holds with room to spare, at least a step: a fast
    // machine is soon at its ceiling, a slow one creeps up.
    const float aimed = scale_ * static_cast<float>(std::sqrt(kAim * budget / std::max(smoothed_, 1e-6)));
    const float next = std::max(std::floor(aimed / kStep + 1e-3f) * kStep, to_step(scale_ + kStep));
    const float climbed = std::min(next, limits_.scale_ceiling);
    smoothed_ *= static_cast<double>(climbed * climbed) / static_cast<double>(scale_ * scale_);
    scale_ = climbed;
  } else {
    try_antialias();
  }
}

void ViewScale::observe_unfinished(double work, double interval, double budget) {
  if (!(work >= 0.0) || !(interval >= 0.0) || !(budget > 0.0) || interval > kPause) return;
  ++unfinished_frames_;
  if (unfinished_frames_ >= late_until_) came_late_ = 2.0f;
  const bool following = limits_.scale_fixed <= 0.0f;
  if (interval > kLate * budget || work > kMissed * budget) {
    calm_ = 0;
    if (drop_antialias() || !following || scale_ <= limits_.scale_floor) return;
    came_late_ = std::min(came_late_, scale_);
    late_until_ = unfinished_frames_ + kLateMemory;
    scale_ = std::max(to_step(scale_ - kStep), limits_.scale_floor);
    return;
  }
  if (!calm_spell_over(work < kLow * budget)) return;
  const float next = std::min(to_step(scale_ + kStep), limits_.scale_ceiling);
  if (following && scale_ < limits_.scale_ceiling) {
    if (next < came_late_ - 1e-3f) scale_ = next;
  } else {
    try_antialias();
  }
}

}  // namespace desk
