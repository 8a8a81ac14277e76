/*
 * Fills the campaign's figures into the texts once at start-up, hides the loading picture and
 * starts the win music. After that only the two button handlers act, each showing the picture and
 * requesting another scene.
 */
#include "game/menus/ChampionScreen.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "game/campaign/campaign_record.h"
#include "game/rounds.h"
#include "game/shared/fields.h"

namespace game {

const eng::OperationTable& ChampionScreen::operations() const {
  static const eng::OperationTable table{eng::op("HomeMenu", &ChampionScreen::HomeMenu),
                                         eng::op("PlayAgain", &ChampionScreen::PlayAgain)};
  return table;
}

void ChampionScreen::on_start() {
  // The figures are read once, so later changes to the stored values do not reach the texts.
  const campaign::Figures f = campaign::read(prefs());
  set_text(*this, RoundsWonText, std::to_string(f.rounds_won), "RoundsWonText");
  set_text(*this, CashEarnedText, std::to_string(f.cash_earned) + "$", "CashEarnedText");
  set_text(*this, MovesUsedText, std::to_string(f.moves_used), "MovesUsedText");
  set_shown(*this, loadingImage, false, "loadingImage");
  // The music needs an AudioSource on this same object; without one, or when the clip does not
  // load, nothing is played.
  if (auto* music = object().get<eng::AudioSource>()) {
    music->clip = engine().audio_resources().load("YouWin", log());
    if (music->clip) music->play();
  }
}

void ChampionScreen::HomeMenu() {
  set_shown(*this, loadingImage, true, "loadingImage");
  engine().request_load(scene_no::kMainMenu);
}

void ChampionScreen::PlayAgain() {
  set_shown(*this, loadingImage, true, "loadingImage");
  engine().request_load("PlayerSelection");
}

}  // namespace game
