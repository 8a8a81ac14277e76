#include "engine/time/time.h"

#include <algorithm>

namespace eng {

void Clock::set_scale(float scale, std::string_view who) {
  scale_ = scale;
  set_by_ = who;  // reuses its buffer: cam_Manager sets the scale every frame
}

void Clock::hold_picture(int frames) { hold_left_ = std::max(hold_left_, frames - 1); }

void Clock::begin_frame(double real_seconds) {
  picture_held_ = hold_left_ > 0;
  if (picture_held_) --hold_left_;
  frames_ += 1;
  frame_real_delta_ = static_cast<float>(real_seconds);
  frame_delta_ = static_cast<float>(real_seconds) * scale_;
  clock_ += frame_delta_;
}

}  // namespace eng
