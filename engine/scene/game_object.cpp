/*
 * Keeps a tree of named objects, each storing its transform relative to its parent. World values
 * are worked out by walking up the parents on each call and nothing is cached, so moving a parent
 * moves whatever hangs under it. The world setters undo that walk and write the local fields.
 * Attached components are owned here, while the scene gets plain pointers to them.
 */
#include "engine/scene/game_object.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"

namespace eng {

glm::quat yaw_rotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

bool GameObject::active() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->shown_) return false;
  return true;
}

GameObject* GameObject::child(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// A child's whole subtree is searched before its next sibling, so with children A and B, a match
// deep under A wins over B itself.
GameObject* GameObject::descendant(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name) return c;
    if (GameObject* d = c->descendant(name)) return d;
  }
  return nullptr;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

glm::quat GameObject::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation : local_rotation;
}

void GameObject::set_rotation(const glm::quat& world) {
  // Solves world = parent * local for the local part; normalising keeps rounding errors from
  // building up over repeated turns.
  local_rotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

glm::mat4 GameObject::world_matrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position) * glm::mat4_cast(local_rotation) *
                    glm::scale(glm::mat4(1.0f), local_scale);
  return parent_ ? parent_->world_matrix() * local : local;
}

// Positions walk the hierarchy applying each level's scale, rotation and translation
// to the point: the same result as the matrix product, without building matrices.
glm::vec3 GameObject::position() const {
  glm::vec3 p = local_position;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->local_position + o->local_rotation * (o->local_scale * p);
  return p;
}

namespace {
// Recurses to the topmost ancestor first, then undoes each level in reverse order: translation,
// rotation, scale. Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes (14 -
// 10) / 2 = 2. No scale on the way may be zero.
glm::vec3 to_local(const GameObject* o, const glm::vec3& world) {
  if (!o) return world;
  const glm::vec3 in_parent = to_local(o->parent(), world);
  return (glm::inverse(o->local_rotation) * (in_parent - o->local_position)) / o->local_scale;
}
}  // namespace

void GameObject::set_position(const glm::vec3& world) { local_position = to_local(parent_, world); }

glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 GameObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 GameObject::up() const { return rotation() * glm::vec3(0, 1, 0); }

float GameObject::yaw() const {
  const glm::vec3 f = forward();
  // atan2 gives -180 to 180 degrees: facing -x yields -90, which becomes 270.
  float deg = glm::degrees(std::atan2(f.x, f.z));
  if (deg < 0.0f) deg += 360.0f;
  return deg;
}

void GameObject::move_along_own_axes(const glm::vec3& local_delta) {
  // The delta is rotated but not scaled, so its length is in world units.
  set_position(position() + rotation() * local_delta);
}

void GameObject::face(const glm::vec3& target) {
  const glm::vec3 from = position();
  glm::vec3 f = target - from;
  if (glm::dot(f, f) < 1e-12f) return;  // no direction to face
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
  if (glm::dot(r, r) < 1e-12f) r = rotation() * glm::vec3(1, 0, 0);  // straight up or down
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  set_rotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void GameObject::orbit(const glm::vec3& pivot, float degrees) {
  const glm::quat q = yaw_rotation(degrees);
  set_position(pivot + q * (position() - pivot));
  set_rotation(q * rotation());
}

Component* GameObject::get(std::string_view class_name) const {
  for (const auto& c : components_)
    if (c->class_name() == class_name) return c.get();
  return nullptr;
}

// The owner is set and the component stored before registering, because in an open scene
// registration runs on_create, which may already use object() or look up its own component.
void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->register_component(raw);
}

}  // namespace eng
