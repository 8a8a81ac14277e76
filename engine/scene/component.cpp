/*
 * Links a component to the game around it: object to scene to engine, and from there to the clock,
 * log, preferences and random source. Sequences run in the scene's list with this component as
 * owner, delayed calls among them. Whatever goes through scene() needs an object set, as only live
 * and set_order test for one.
 */
#include "engine/scene/component.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace eng {

const OperationTable& Component::operations() const {
  static const OperationTable none;
  return none;
}

bool Component::live() const { return enabled && object_ && object_->active(); }

// An unchanged order costs no reorder of the scene; with no object yet, only the number is kept.
void Component::set_order(int order) {
  if (order == order_) return;
  order_ = order;
  if (object_) scene().reorder();
}

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return scene().engine(); }

void Component::start_sequence(std::string name, Sequence seq) {
  scene().sequences().start(this, std::move(name), std::move(seq));
}

SequenceId Component::start_sequence(Sequence seq) { return scene().sequences().start(this, {}, std::move(seq)); }

void Component::stop_sequence(std::string_view name) { scene().sequences().stop(this, name); }

bool Component::sequence_running(std::string_view name) const { return object_->scene().sequences().running(this, name); }

namespace {
// A delayed call is a sequence like any other: it waits, then runs the operation.
Sequence delayed_call(Component* self, std::string op_name, double seconds) {
  // The coroutine holds its own copy of op_name across the wait, but self is a bare pointer that
  // must still be valid afterwards.
  co_await wait(seconds);
  const std::string why = invoke(*self, op_name, {});
  if (!why.empty()) self->log().write(why);
}
}  // namespace

void Component::call_later(std::string op_name, double seconds) {
  start_sequence(delayed_call(this, std::move(op_name), seconds));
}

void Component::report_missing(std::string_view what) const {
  // Each text is logged once per component; a repeat returns here.
  for (const std::string& r : reported_)
    if (r == what) return;
  reported_.emplace_back(what);
  log().write(std::string(class_name()) + ": no " + std::string(what));
}

Clock& Component::clock() const { return scene().clock(); }
Log& Component::log() const { return engine().log(); }
PrefStore& Component::prefs() const { return engine().prefs(); }
Random& Component::random() const { return engine().random(); }

}  // namespace eng
