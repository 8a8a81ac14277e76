/*
 * Raises a controller bool and an optional flag, waits, lowers both, then yields one more frame
 * before finishing.
 */
#include "engine/anim/hold.h"

#include "engine/anim/animator.h"

namespace eng {

Sequence hold_bool(Animator* anim, std::string param, double seconds, Static<bool>* flag) {
  if (flag) *flag = true;
  if (anim) anim->set_bool(param, true);
  co_await wait(seconds);
  if (anim) anim->set_bool(param, false);
  if (flag) *flag = false;
  co_await next_frame();
}

}  // namespace eng
