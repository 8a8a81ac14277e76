/*
 * Chooses the banner's words anew each frame from a clock of real seconds counted by the component
 * itself. An open cover hides the banner, a knock-out comes before the opening words, and after
 * those the banner stays hidden.
 */
#include "game/show/FightBanner.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"

namespace game {

namespace {
// One size a word: every new size is a new rendering of the text.
constexpr float kFontSize = 150.0f;
}  // namespace

void FightBanner::on_start() {
  if (!Banner) return;
  Banner->object().show();
  say("", kFontSize);
}

void FightBanner::say(const char* words, float font_size) {
  if (!Banner) return;
  // Empty words change only the size and leave the text alone.
  if (*words) Banner->text = words;
  Banner->font_size = font_size;
}

void FightBanner::on_frame() {
  if (!Banner) return;
  clock_ += static_cast<float>(clock().real_delta());
  // Noted once, while the value is still negative, and before the covers are looked at, so the
  // time for "K.O." also runs behind an open panel.
  if (knockout_at_ < 0.0f && (FightState::health_A <= 0.0f || FightState::health_B <= 0.0f))
    knockout_at_ = clock_;
  for (const eng::GameObject* cover : Covers)
    if (cover && cover->active()) {
      Banner->object().hide();
      return;
    }
  if (knockout_at_ >= 0.0f) {
    const float since = clock_ - knockout_at_;
    Banner->object().set_shown(since < kKnockoutSeconds);
    say("K.O.", kFontSize * 1.2f);
    return;
  }
  Banner->object().show();
  if (clock_ < kRoundSeconds) {
    // Fight scenes are 3 to 12: round 1 to 10.
    const std::string round = "ROUND " + std::to_string(RoundNo > 0 ? RoundNo : scene().number() - 2);
    say(round.c_str(), kFontSize);
  } else if (clock_ < kRoundSeconds + kFightSeconds) {
    say("FIGHT!", kFontSize * 1.15f);
  } else {
    Banner->object().hide();
  }
}

}  // namespace game
