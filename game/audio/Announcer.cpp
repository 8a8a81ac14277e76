/*
 * Speaks queued lines by checking the mixer's clock once per frame. on_start loads the clips and
 * queues the opening calls; on_frame queues the closing calls once, when the fight state first
 * shows a result, then starts at most one line. Each started line sets free_at_, which holds back
 * the next.
 */
#include "game/audio/Announcer.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/audio/arena_levels.h"
#include "game/fight/fight_state.h"
#include "game/rounds.h"
#include "game/shared/fields.h"
#include "game/show/Captions.h"

namespace game {

namespace {
constexpr int kFirstFightScene = 3;
constexpr int kRounds = 10;
}  // namespace

double Announcer::now() const { return engine().mixer().clock(); }

void Announcer::on_start() {
  eng::AudioResources& resources = engine().audio_resources();
  fight_ = resources.load("Voice Fight", log());
  knockout_ = resources.load("Voice KO", log());
  you_win_ = resources.load("Voice You Win", log());
  you_lose_ = resources.load("Voice You Lose", log());
  player_1_wins_ = resources.load("Voice Player 1 Wins", log());
  player_2_wins_ = resources.load("Voice Player 2 Wins", log());
  // A result already set when the scene starts counts as announced, so it is not called again.
  ended_ = FightState::isWin || FightState::isLose;
  queue_.clear();
  free_at_ = now();

  voice_ = object().get<eng::AudioSource>();
  if (!voice_) return report_missing("voice source");
  voice_->bus = eng::Bus::Voice;
  voice_->volume = arena::kAnnouncer;
  voice_->loop = false;

  // In 64 bits: the console may have set the scene number to anything.
  const long long round =
      RoundNo > 0 ? RoundNo : static_cast<long long>(FightState::ActiveSceneNo) - kFirstFightScene + 1;
  // Without RoundNo, scenes 3 to 12 give rounds 1 to 10. Outside that range "Fight!" is skipped
  // too.
  if (round < 1 || round > kRounds) return;
  say(resources.load("Voice Round " + std::to_string(round), log()), now() + kRoundCallAt);
  say(fight_);
}

void Announcer::on_frame() {
  if (!ended_ && (FightState::isWin || FightState::isLose)) {
    ended_ = true;
    // The round is over: what was still to be said about its start is dropped.
    queue_.clear();
    say(knockout_, now() + kKnockoutCallAfter);
    // With two players, isWin means that player one won.
    if (for_two_players(FightState::ActiveSceneNo))
      say(FightState::isWin ? player_1_wins_ : player_2_wins_);
    else
      say(FightState::isWin ? you_win_ : you_lose_);
  }
  if (!voice_ || queue_.empty() || now() < std::max(free_at_, queue_.front().not_before)) return;
  const Line line = queue_.front();
  queue_.pop_front();
  // Already popped and free_at_ is untouched, so a missing clip costs one frame and doesn't block
  // the queue.
  if (!line.clip) return;  // a missing clip was logged when it was loaded
  voice_->clip = line.clip;
  voice_->play();
  Captions::heard(*this, line.clip);
  // A 1.2 s line started at 10.0 frees the voice at 11.3.
  free_at_ = now() + line.clip->length() + kGap;
}

// Lines play in queue order, so a late `not_before` also delays the lines behind it.
void Announcer::say(eng::ClipRef clip, double not_before) { queue_.push_back({std::move(clip), not_before}); }

}  // namespace game
