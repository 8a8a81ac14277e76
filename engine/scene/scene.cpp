/*
 * Owns a scene's objects and drives the hooks of their components. A new component passes through
 * register_component, which files plain pointers to it in the lists that look-ups and hook loops
 * read. run_creation has to come first, since it opens the scene; run_start then marks components
 * as started, and the step and frame loops skip those not yet started. These loops share hooked_,
 * which is sorted by order only when something has changed.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/ui/widgets.h"

namespace eng {

Scene::Scene(Engine& engine, int number, std::string name)
    : engine_(&engine),
      number_(number),
      name_(std::move(name)),
      sequences_(engine.clock()),
      physics_(std::make_unique<Physics>(*this)) {}

// Defined here because the header only forward-declares Physics, and destroying the unique_ptr
// needs the full type.
Scene::~Scene() = default;

Clock& Scene::clock() const { return engine_->clock(); }

GameObject& Scene::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), parent));
  return *objects_.back();
}

GameObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name && o->active()) return o.get();
  return nullptr;
}

GameObject* Scene::find_any(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->active()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag == tag && o->active()) out.push_back(o.get());
  return out;
}

Component* Scene::find_component(std::string_view class_name) const {
  for (Component* c : components_)
    if (c->class_name() == class_name) return c;
  return nullptr;
}

Camera* Scene::main_camera() const {
  for (Component* c : components_)
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->main) return cam;
  return nullptr;
}

void Scene::register_component(Component* c) {
  components_.push_back(c);
  if (c->has_hooks()) {
    // Pushed last, so a loop over the hooks that added it reaches it; sorted into
    // place before the next loop.
    if (!hooked_.empty() && c->order() < hooked_.back()->order()) sorted_ = false;
    hooked_.push_back(c);
  }
  if (auto* a = dynamic_cast<Animator*>(c)) animators_.push_back(a);
  if (auto* w = dynamic_cast<Widget*>(c)) widgets_.push_back(w);
  // A component added after the scene opened is created at once.
  if (created_) c->on_create();
}

// Splits the list in two, keeping the order within either part, then puts the moved part in front
// of below. With widgets A, P, B, C, where B and C are under root and below is P, the result is A,
// B, C, P. If below is not in the list, nothing changes.
void Scene::lower_widgets(const GameObject& root, const Widget& below) {
  auto under_root = [&root](const Widget* w) {
    for (const GameObject* o = &w->object(); o; o = o->parent())
      if (o == &root) return true;
    return false;
  };
  std::vector<Widget*> moved, rest;
  for (Widget* w : widgets_) (under_root(w) && w != &below ? moved : rest).push_back(w);
  auto at = std::find(rest.begin(), rest.end(), &below);
  if (at == rest.end()) return;
  rest.insert(at, moved.begin(), moved.end());
  widgets_ = std::move(rest);
}

namespace {
bool runs_before(const Component* a, const Component* b) { return a->order() < b->order(); }
}  // namespace

std::vector<Component*> Scene::run_order() const {
  std::vector<Component*> out = hooked_;
  std::stable_sort(out.begin(), out.end(), runs_before);
  return out;
}

// Runs before a loop and not within one: moving entries under a running index could skip some
// hooks and repeat others.
void Scene::sort_hooks() {
  if (sorted_) return;
  std::stable_sort(hooked_.begin(), hooked_.end(), runs_before);
  sorted_ = true;
}

// Hooks walk the list by index: a hook may add components. Ones added by an on_create
// of this loop are created after it, in their own order, so the scene counts as
// created only after them: otherwise register_component would create them a second time.
void Scene::run_creation() {
  std::size_t done = 0;
  while (done < components_.size()) {
    // A copy, because an on_create that adds components grows components_ and can invalidate its
    // iterators. If 5 components add 2 more, done becomes 5 and the second batch holds just the 2.
    std::vector<Component*> batch(components_.begin() + static_cast<std::ptrdiff_t>(done), components_.end());
    done = components_.size();
    std::stable_sort(batch.begin(), batch.end(), runs_before);
    for (Component* c : batch) c->on_create();
  }
  created_ = true;
}

void Scene::run_start() {
  sort_hooks();
  for (std::size_t i = 0; i < hooked_.size(); ++i) {
    Component* c = hooked_[i];
    // A component that is not live is left unstarted and tried again on the next call. The flag is
    // set first, so started() is already true inside on_start.
    if (!c->started_ && c->live()) {
      c->started_ = true;
      c->on_start();
    }
  }
}

void Scene::run_physics_step() {
  sort_hooks();
  // live() is asked at each turn, so a hook that hides an object also silences that object's
  // components later in this same loop.
  for (std::size_t i = 0; i < hooked_.size(); ++i)
    if (hooked_[i]->started_ && hooked_[i]->live()) hooked_[i]->on_physics_step();
}

void Scene::run_frame() {
  sort_hooks();
  for (std::size_t i = 0; i < hooked_.size(); ++i)
    if (hooked_[i]->started_ && hooked_[i]->live()) hooked_[i]->on_frame();
}

void Scene::run_late_frame() {
  sort_hooks();
  for (std::size_t i = 0; i < hooked_.size(); ++i)
    if (hooked_[i]->started_ && hooked_[i]->live()) hooked_[i]->on_late_frame();
}

}  // namespace eng
