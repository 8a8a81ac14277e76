#pragma once
// What is laid over the end of a round stands beside the fighters, not over them: the
// "K.O." letters and the round's card are moved, each frame they are shown, to where
// the picture leaves the most of both robots clear (FightersOnScreen), among the places
// where they cross no other control or text; the card stays on its row, the letters
// anywhere under the top bar. Each keeps its place while it stays as good, and glides
// to a new one. The move is the widgets' anchor: their offset is the shot's (a card
// slides in by it). Changes nothing the fight reads.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {
class Camera;
class Text;
class Widget;
}  // namespace eng

namespace game {

class ClearOfFighters : public eng::Component {
 public:
  std::string_view class_name() const override { return "ClearOfFighters"; }

  /// Set by the scene: the fight's banner (moved while it says "K.O.") and the
  /// round's cards (moved while shown).
  eng::Text* Banner = nullptr;
  std::vector<eng::GameObject*> Cards;

  void on_start() override;
  void on_late_frame() override;

  /// Reference pixels per real second a moved card or word glides at, at most.
  static constexpr float kGlide = 2400.0f;

 private:
  struct Group {
    eng::GameObject* root = nullptr;  // shown while the group is placed
    std::vector<eng::Widget*> parts;
    std::vector<glm::vec2> anchors;  // as the scene made them
    std::vector<glm::vec2> offsets;
    bool across_only = false;  // a card keeps its row
    bool placed = false;
    glm::vec2 shift{0.0f}, target{0.0f};  // reference pixels from where it was made
  };
  void place(Group& g, const class FightersOnScreen& fighters, float dt);
  void put(Group& g, glm::vec2 frame) const;

  eng::GameObject* robot_A_ = nullptr;
  eng::GameObject* robot_B_ = nullptr;
  eng::Camera* camera_ = nullptr;
  Group letters_;
  std::vector<Group> cards_;
};

}  // namespace game
