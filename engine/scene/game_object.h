#pragma once
// Scene objects: a name, a tag, shown or hidden, a place in the hierarchy, a transform
// and components. World space has y up; an object's forward axis is local +z and its
// right axis +x; a positive yaw turns +z towards +x (yaw θ faces (sin θ, 0, cos θ)).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace eng {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, GameObject* parent);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  std::string tag;

  // Visibility: an object is active when it and all its holders are shown.
  void set_shown(bool shown) { shown_ = shown; }
  void show() { shown_ = true; }
  void hide() { shown_ = false; }
  bool shown() const { return shown_; }
  bool active() const;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Direct child by name, hidden or not.
  GameObject* child(std::string_view name) const;
  /// Any descendant by name, hidden or not (depth first).
  GameObject* descendant(std::string_view name) const;
  GameObject& root();
  Scene& scene() const { return *scene_; }

  // Transform, local to the parent.
  glm::vec3 local_position{0.0f};
  glm::quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale{1.0f};

  // Transform in world space.
  glm::vec3 position() const;
  void set_position(const glm::vec3& world);
  glm::quat rotation() const;
  void set_rotation(const glm::quat& world);
  glm::mat4 world_matrix() const;
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  /// World yaw of the forward axis in degrees, 0 to 360.
  float yaw() const;

  /// Shifts the object by `local_delta` along its own axes (no physics forces).
  void move_along_own_axes(const glm::vec3& local_delta);
  /// Turns the object so that its forward axis points at `target`, world up as up.
  void face(const glm::vec3& target);
  /// Turns position and orientation by `degrees` about the vertical line through `pivot`.
  void orbit(const glm::vec3& pivot, float degrees);

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first component of type T on this object or its nearest ancestor that has one.
  template <class T>
  T* get_in_ancestors() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  Component* get(std::string_view class_name) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  void attach(std::unique_ptr<Component> c);

  Scene* scene_;
  std::string name_;
  GameObject* parent_;
  bool shown_ = true;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Yaw-only rotation in degrees (positive turns +z towards +x).
glm::quat yaw_rotation(float degrees);

}  // namespace eng
