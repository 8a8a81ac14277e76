#include "game/cameras/RayCastOnDoor.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/shared/fields.h"

namespace game {

namespace {
constexpr float kRayLength = 10.0f;
constexpr float kDoorSpeed = 1.3f;  // units per second, also the gate's factor
constexpr float kDoorShutBack = 3.0f;
constexpr float kMarkYaw = 150.0f;  // the robots on their marks look across the ring
constexpr glm::vec3 kGateWay{-0.0217f, -0.78f, -0.0128f};
constexpr double kCloseDelay = 0.2;

bool opens_door(const std::string& tag) { return tag == "B" || tag == "C" || tag == "D"; }

void set_op(eng::Animator* anim) {
  if (anim) anim->set_bool("OP", true);
}
}  // namespace

const eng::OperationTable& RayCastOnDoor::operations() const {
  static const eng::OperationTable table{eng::op("SkipBtn", &RayCastOnDoor::SkipBtn)};
  return table;
}

void RayCastOnDoor::on_start() {
  clock().set_scale(1.0f, "RayCastOnDoor.on_start");
  dis = kRayLength;
  set_shown(mypart, false);
  AretheyIn = false;
  set_shown(Robo_A, false);
  JanglaPos = kGateWay;
}

void RayCastOnDoor::on_frame() {
  const float dt = clock().delta();
  const auto hit = scene().physics().ray_cast(object().position(), {0.0f, 0.0f, -1.0f}, dis, &object());
  if (hit && opens_door(hit->volume->tag())) {
    log().write(hit->volume->tag());
    if (Door) Door->move_along_own_axes({kDoorSpeed * dt, 0.0f, 0.0f});
  }
  if (AretheyIn && UpperGate) UpperGate->move_along_own_axes(JanglaPos * kDoorSpeed * dt);
}

void RayCastOnDoor::on_trigger_enter(eng::Volume& other) {
  const std::string& tag = other.tag();
  if (tag == "B") {
    set_shown(Robo_A, true);
    set_shown(mypart, true);
  }
  if (tag == "C") to_mark(other, SWPt);
  if (tag == "D") to_mark(other, MiragePt);
  if (tag == "A") {
    if (BublePt) other.object().local_position = BublePt->local_position;
    AretheyIn = true;
    if (UpperGate) set_op(UpperGate->get<eng::Animator>());
    set_op(other.object().get_in_ancestors<eng::Animator>());
    start_sequence(closetheDoor());
  }
}

// "B" leads the way and is put on its mark only once it is clear of the door.
void RayCastOnDoor::on_trigger_exit(eng::Volume& other) {
  if (other.tag() == "B") to_mark(other, OptimusPt);
}

void RayCastOnDoor::to_mark(eng::Volume& volume, const eng::GameObject* mark) {
  eng::GameObject& robot = volume.object();
  if (mark) robot.local_position = mark->local_position;
  robot.local_rotation = eng::yaw_rotation(kMarkYaw);
  set_op(robot.get_in_ancestors<eng::Animator>());
}

void RayCastOnDoor::SkipBtn() { load_next_scene(); }

void RayCastOnDoor::load_next_scene() { engine().request_load(engine().active_scene_number() + 1); }

eng::Sequence RayCastOnDoor::closetheDoor() {
  co_await eng::wait(kCloseDelay);
  if (Door) Door->move_along_own_axes({-kDoorShutBack, 0.0f, 0.0f});
  log().write("Yess finish");
  load_next_scene();
}

}  // namespace game
