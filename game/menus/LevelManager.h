#pragma once
// Round navigation of every fight scene: labels the round, publishes the active scene
// number for the fight components, runs the panels' buttons (replay, next, previous,
// home, quit, reward video) and sells the locked opponents on the unlock panel,
// which only the first rounds of SW and Mirage show.

#include <string_view>

#include "engine/scene/component.h"
#include "game/fight/fight_state.h"
#include "game/rounds.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class LevelManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "LevelManager"; }
  const eng::OperationTable& operations() const override;

  /// Number of the active scene (FightState's, under this name); the fight components
  /// pick their round's values by it, unless a practice lends another round's.
  static inline eng::Static<int>& ActiveSceneNo = FightState::ActiveSceneNo;

  // Set by the scene.
  eng::GameObject* loading = nullptr;  ///< loading picture, shown before some scene requests
  eng::Text* LevelNo = nullptr;        ///< the round label, "R1" to "R10"
  eng::Text* UnlockText = nullptr;     ///< the unlock panel's message line

  void on_create() override;
  void on_start() override;

  // Bound to the panels' buttons.
  void replay();
  void nextLevel();
  void previousLevel();
  void HomeMenuLevel();
  void QuitGame();
  void Delay();
  void L4WatchVidL8();
  void BuyRoboBoxer();
  void UnlockMirageRoboBoxer();

  /// The unlock panel found at creation; null outside SW's and Mirage's rounds.
  eng::GameObject* unlock_panel() const { return UnlockBotPanel; }
  /// What the opponent sold on this scene's unlock panel costs; 0 outside SW's and
  /// Mirage's rounds.
  int unlock_price() const;

 private:
  void buy(const OpponentEntry& opponent);
  void show_rewarded_without_effect();
  eng::Sequence unlock_message(std::string offer);
  eng::Sequence quit_after(double real_seconds);

  eng::GameObject* UnlockBotPanel = nullptr;
};

}  // namespace game
