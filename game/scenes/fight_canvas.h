#pragma once

#include <glm/glm.hpp>

// The fight scenes' screen: health bars, round label and cash on top, the steps
// bottom left, the attack buttons bottom right, and the win, defeat, pause and
// unlock panels, in the 1920 x 1080 reference frame. Fills the widget fields of the
// round controller and the round navigation and binds every button.

namespace eng {
class Component;
class GameObject;
class Scene;
}  // namespace eng

namespace game::replay {
class RoundReplay;
}

namespace game {
class LevelManager;
class scriptManager;
}  // namespace game

namespace game::scenes {

struct FightCanvasTargets {
  scriptManager* round = nullptr;
  LevelManager* navigation = nullptr;
  /// Robot A's step-button handler ("lookAt"), when the scene has one.
  eng::Component* steps = nullptr;
  const char* opponent = "";  ///< the name over robot B's health bar
  /// WATCH REPLAY's handler ("RoundReplay"), when the scene has one.
  replay::RoundReplay* replay = nullptr;
};

void build_fight_canvas(eng::Scene& scene, const FightCanvasTargets& targets);

/// The round's card, as narrow as its words allow: the fight's end is placed beside
/// the robots, and the room there is small. Made left of the middle (then moved to
/// where the robots leave room); its words and buttons in a column down its middle.
inline constexpr float kCardX = -640.0f;
inline constexpr glm::vec2 kCardSize{440.0f, 780.0f};
inline constexpr float kCardWords = 400.0f;  ///< the width of a line of words on it
inline constexpr glm::vec2 kCardButton{360.0f, 92.0f};
/// Where its rows of buttons stand down the card, under its picture.
inline constexpr float kCardRows[4] = {27.0f, 127.0f, 227.0f, 327.0f};


}  // namespace game::scenes
