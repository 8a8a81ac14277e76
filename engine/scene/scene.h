#pragma once
// A scene: the objects of one entry of the build order, their components, their
// timed sequences and their trigger volumes. Built by a scene builder, ended whole.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/sequence/sequence.h"

namespace eng {

class Animator;
class Camera;
class Clock;
class Engine;
class Physics;
class Widget;

class Scene {
 public:
  Scene(Engine& engine, int number, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int number() const { return number_; }
  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }
  /// The engine's clock: game time and the time scale.
  Clock& clock() const;

  GameObject& create(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// First active object with this name.
  GameObject* find(std::string_view name) const;
  /// First object with this name, hidden or not.
  GameObject* find_any(std::string_view name) const;
  /// First active object with this tag.
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;

  /// Components in the order they were added.
  const std::vector<Component*>& components() const { return components_; }
  /// The components with hooks, in the order their hooks run: by order(), ties in
  /// the order added.
  std::vector<Component*> run_order() const;
  Component* find_component(std::string_view class_name) const;
  template <class T>
  T* find_component() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  Camera* main_camera() const;
  const std::vector<Animator*>& animators() const { return animators_; }
  /// The canvas widgets in component order (later ones draw on top).
  const std::vector<Widget*>& widgets() const { return widgets_; }
  /// Puts the widgets on `root` and under it just below `below`: drawn under it and
  /// reached only where it does not cover them (controls made after the panels).
  void lower_widgets(const GameObject& root, const Widget& below);

  SequenceRunner& sequences() { return sequences_; }
  Physics& physics() { return *physics_; }

  // Called by the engine's frame loop.
  void run_creation();
  void run_start();
  void run_physics_step();
  void run_frame();
  void run_late_frame();

 private:
  friend class GameObject;
  friend class Component;
  void register_component(Component* c);
  /// A component's order changed: the hooks are sorted again before the next call.
  void reorder() { sorted_ = false; }
  /// Sorts the hooks when an order changed; never inside a loop over them.
  void sort_hooks();

  Engine* engine_;
  int number_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> hooked_;  // the components that have hooks, in the same order
  std::vector<Animator*> animators_;
  std::vector<Widget*> widgets_;
  bool created_ = false;
  bool sorted_ = true;  // hooked_ is in run order
  // Declared last: sequences and volumes must end before the components they belong to.
  SequenceRunner sequences_;
  std::unique_ptr<Physics> physics_;
};

}  // namespace eng
