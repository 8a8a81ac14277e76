#pragma once
// The autoplay bot: plays robot A through the same controls a player presses, the way
// a player presses them (a finger on the button's centre, now and then the key its
// badge names, through the engine's input router). The gates it asks are the round
// controller's own (scriptManager::press_taken): a press the game would refuse is
// never made.

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Button;
class Engine;
class PrefStore;
class Random;
class Scene;
}  // namespace eng

namespace app::bot {

/// Plays robot A in one fight scene: closes in, trades punches and kicks, takes every
/// special move the fight offers, and backs off now and then. Between blows it
/// catches its breath, so robot B gets its turns too.
class Bot {
 public:
  /// `passive`: the bot only walks, so robot B gets every chance.
  Bot(eng::Scene& scene, eng::Random& random, bool passive);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  /// The bot's move before a frame.
  void act(eng::PrefStore& prefs);
  /// Lets go of everything it holds.
  void stop();

 private:
  class Play;
  std::unique_ptr<Play> play_;
};

/// Plays robot B in a versus fight through player 2's controls (its buttons, or
/// PlayerTwo's operations in a scene without them): walks in to its reach, punches
/// and kicks from the range each lands from, and steps back now and then. Its gate is
/// PlayerTwo's own: a press the game would refuse is never made.
class PlayerTwoBot {
 public:
  PlayerTwoBot(eng::Scene& scene, eng::Random& random);
  ~PlayerTwoBot();
  PlayerTwoBot(const PlayerTwoBot&) = delete;
  PlayerTwoBot& operator=(const PlayerTwoBot&) = delete;

  /// The bot's move before a frame.
  void act();
  /// Lets go of everything it holds.
  void stop();

 private:
  class Play;
  std::unique_ptr<Play> play_;
};

// A finger or a key, pressed through the router: what a player's press is.
struct Touch {
  std::int64_t finger = 0;  // 0: none
  std::string key;          // empty: none
};

/// Presses `b` with finger `finger` or, now and then, with the key its badge names.
Touch press_like_a_player(eng::Engine& engine, eng::Button& b, eng::Random& dice, std::int64_t finger);
/// Lets go of what `t` pressed.
void lift(eng::Engine& engine, const Touch& t);

}  // namespace app::bot
