/*
 * Attaches the receivers to both robots, then finds each limb volume by its tag name and gives it
 * a component wired to the two animators. The animators are fetched once and shared, so they must
 * be on the robots before this runs.
 */
#include "game/hits/hit_components.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "game/assets/tags.h"
#include "game/hits/AHC.h"
#include "game/hits/ALHC.h"
#include "game/hits/ARHC.h"
#include "game/hits/BHC.h"
#include "game/hits/BRHC.h"
#include "game/hits/lookAt.h"
#include "game/hits/lookatMe_B.h"

namespace game {

namespace {

template <class Limb>
void add_limb(eng::GameObject& robot, const char* volume, eng::Animator* anim_A, eng::Animator* anim_B) {
  eng::GameObject* o = robot.descendant(volume);
  // A robot built without this volume goes without the component, and nothing is reported.
  if (!o) return;
  auto& limb = o->add<Limb>();
  limb.Anim_A = anim_A;
  limb.Anim_B = anim_B;
}

}  // namespace

void add_hit_components(eng::GameObject& robot_A, eng::GameObject& robot_B) {
  robot_A.add<lookAt>();
  robot_B.add<lookatMe_B>();
  eng::Animator* anim_A = robot_A.get<eng::Animator>();
  eng::Animator* anim_B = robot_B.get<eng::Animator>();
  add_limb<ARHC>(robot_A, tags::ARHC, anim_A, anim_B);
  add_limb<ALHC>(robot_A, tags::ALHC, anim_A, anim_B);
  for (const char* limb : {tags::ARFC, tags::ALFC, tags::ARLC}) add_limb<AHC>(robot_A, limb, anim_A, anim_B);
  add_limb<BRHC>(robot_B, tags::BRHC, anim_A, anim_B);
  // BHC has no animator fields, so it is added directly instead of through add_limb.
  if (eng::GameObject* body = robot_B.descendant(tags::BHC)) body->add<BHC>();
}

}  // namespace game
