#include "desktop/view_scale.h"

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

// Shares of the budget. A frame past kMissed nears a miss; a scale whose median frame
// is past kHigh, or whose slow tenth is past kMissed, steps down. A climb is to a scale
// foretold at kAim or less, its slow tenth at kHigh or less. The page, which cannot see
// its GPU, climbs only on work under kLow.
constexpr double kHigh = 0.85, kMissed = 0.95, kAim = 0.75, kLow = 0.6;
constexpr double kSlowTenth = 0.9;
// Frames at a scale before their median is trusted over one long frame.
constexpr int kJudged = 5;

float held(float v) { return std::clamp(v, ViewScale::kLowest, 1.0f); }
float to_step(float v) { return std::round(v / ViewScale::kStep) * ViewScale::kStep; }

}  // namespace

void ViewScale::set_limits(const eng::ViewQuality& limits, bool follows_time) {
  limits_ = limits;
  limits_.scale_ceiling = held(limits.scale_ceiling);
  limits_.scale_floor = std::min(held(limits.scale_floor), limits_.scale_ceiling);
  if (limits.scale_fixed > 0.0f) limits_.scale_fixed = std::min(held(limits.scale_fixed), limits_.scale_ceiling);
  if (limits_.antialias != eng::ViewQuality::Antialias::Auto) antialias_ = limits_.antialias == eng::ViewQuality::Antialias::On;
  const float before = scale_;
  if (limits_.scale_fixed > 0.0f)
    scale_ = limits_.scale_fixed;
  else if (follows_time && !limited_)
    scale_ = limits_.scale_floor;  // climbing from the floor misses no frame on the way
  else
    scale_ = std::clamp(scale_, limits_.scale_floor, limits_.scale_ceiling);
  if (scale_ != before) drawn_count_ = 0;
  limited_ = true;
}

double ViewScale::kept_median(bool view) const {
  const int kept = std::min(drawn_count_, kCalmFrames);
  if (kept == 0) return 0.0;
  std::array<double, kCalmFrames> times{};
  for (int i = 0; i < kept; ++i) {
    const Drawn& d = drawn_[static_cast<std::size_t>(i)];
    times[static_cast<std::size_t>(i)] = view ? d.view_seconds : d.seconds;
  }
  std::nth_element(times.begin(), times.begin() + kept / 2, times.begin() + kept);
  return times[static_cast<std::size_t>(kept / 2)];
}

double ViewScale::view_growth(float scale) const {
  // The view's time goes with its pixels, the square of the scale, but for a part
  // that does not (its shadow, its vertices): told from the spell just before at
  // another scale, while that is fresh, and never more than half the view.
  const double s2 = static_cast<double>(scale_) * scale_, to2 = static_cast<double>(scale) * scale;
  double pixel_share = 1.0;
  const double before2 = static_cast<double>(spell_before_.scale) * spell_before_.scale;
  const double view = kept_median(true);
  if (drawn_count_ <= kFreshSpell && std::abs(before2 - s2) > 1e-4 && view > 0.0) {
    const double per_pixel = (view - spell_before_.view_seconds) / (s2 - before2);
    pixel_share = std::clamp(per_pixel * s2 / view, 0.5, 1.0);
  }
  return pixel_share * (to2 / s2 - 1.0);
}

double ViewScale::foretold(float scale, double share) const {
  const int kept = std::min(drawn_count_, kCalmFrames);
  if (kept == 0) return 0.0;
  const double growth = view_growth(scale);
  std::array<double, kCalmFrames> times{};
  for (int i = 0; i < kept; ++i) {
    const Drawn& d = drawn_[static_cast<std::size_t>(i)];
    times[static_cast<std::size_t>(i)] = d.seconds + d.view_seconds * growth;
  }
  const auto rank = static_cast<std::ptrdiff_t>(std::ceil(share * kept)) - 1;
  const auto at = times.begin() + std::clamp<std::ptrdiff_t>(rank, 0, kept - 1);
  std::nth_element(times.begin(), at, times.begin() + kept);
  return *at;
}

bool ViewScale::holds(float scale, double budget) const {
  return foretold(scale, 0.5) <= kAim * budget && foretold(scale, kSlowTenth) <= kHigh * budget;
}

void ViewScale::go_to(float scale) {
  if (drawn_count_ >= kJudged) spell_before_ = {scale_, kept_median(true)};
  scale_ = scale;
  drawn_count_ = 0;  // the frames kept were drawn at another scale
}

void ViewScale::step_down(double budget) {
  // The highest scale below that the frames foretell holds; none: the floor.
  float next = to_step(scale_ - kStep);
  while (next > limits_.scale_floor + 1e-3f && !holds(next, budget)) next = to_step(next - kStep);
  go_to(std::max(next, limits_.scale_floor));
}

void ViewScale::climb(double budget) {
  // Straight to the highest scale foretold to hold: a fast machine is soon at its
  // ceiling, and a slow one climbs no further than its frames allow.
  for (float next = limits_.scale_ceiling; next > scale_ + 1e-3f; next = to_step(next - kStep))
    if (holds(next, budget)) return go_to(next);
}

bool ViewScale::drop_antialias() {
  // Anti-aliasing goes first: it is the dearest and the least missed.
  if (!antialias_ || limits_.antialias != eng::ViewQuality::Antialias::Auto) return false;
  antialias_ = false;
  antialias_failed_ = true;
  drawn_count_ = 0;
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
  drawn_count_ = 0;
}

void ViewScale::observe(double seconds, double budget, double view_seconds) {
  if (!(seconds >= 0.0) || !(budget > 0.0)) return;
  const double view = view_seconds >= 0.0 ? std::min(view_seconds, seconds) : seconds;
  drawn_[static_cast<std::size_t>(drawn_count_ % kCalmFrames)] = {seconds, view};
  ++drawn_count_;
  const int kept = std::min(drawn_count_, kCalmFrames);
  if (seconds > kMissed * budget && drop_antialias()) return;
  const bool over = seconds > kLate * budget || (kept >= kJudged && foretold(scale_, 0.5) > kHigh * budget) ||
                    (kept == kCalmFrames && foretold(scale_, kSlowTenth) > kMissed * budget);
  const bool following = limits_.scale_fixed <= 0.0f;
  if (over) {
    if (drop_antialias()) return;
    if (following && scale_ > limits_.scale_floor)
      step_down(budget);
    else
      drawn_count_ = 0;  // a calm spell starts after the last frame over
    return;
  }
  if (kept < kCalmFrames) return;
  if (following && scale_ < limits_.scale_ceiling)
    climb(budget);
  else if (foretold(scale_, 0.5) < kLow * budget)
    try_antialias();
}

void ViewScale::observe_unfinished(double work, double interval, double budget) {
  if (!(work >= 0.0) || !(interval >= 0.0) || !(budget > 0.0) || interval > kPause) return;
  ++unfinished_frames_;
  if (unfinished_frames_ >= late_until_) came_late_ = 2.0f;
  const bool following = limits_.scale_fixed <= 0.0f;
  if (interval > kLate * budget || work > kMissed * budget) {
    calm_ = 0;
    // Frames sent before the last step down were drawn at the scale above it.
    if (unfinished_frames_ - stepped_down_at_ <= kGpuBehind) return;
    if (drop_antialias() || !following || scale_ <= limits_.scale_floor) return;
    came_late_ = std::min(came_late_, scale_);
    late_until_ = unfinished_frames_ + kLateMemory;
    stepped_down_at_ = unfinished_frames_;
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
