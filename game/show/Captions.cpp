/*
 * Turns the names of clips into timed lines of text and writes them to the screen. A clip handed
 * to heard() is looked up by name, and its caption goes to the board in the caller's scene, which
 * keeps it until a time on the mixer's clock. Each frame drops the lines whose time is up and
 * rewrites the widgets.
 */
#include "game/show/Captions.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/settings/settings.h"

namespace game {

namespace {

struct Said {
  std::string_view clip;
  std::string_view caption;
};
// The crowd's clips in words; the announcer's are read from their names below.
constexpr Said kCrowd[] = {
    {"Crowd Swell", "(THE CROWD ROARS)"},
    {"Crowd Cheer", "(THE CROWD CHEERS)"},
    {"Crowd Groan", "(THE CROWD GROANS)"},
};
constexpr Said kAnnouncer[] = {
    {"Voice Fight", "FIGHT!"},
    {"Voice KO", "K.O.!"},
    {"Voice You Win", "YOU WIN!"},
    {"Voice You Lose", "YOU LOSE!"},
    {"Voice Player 1 Wins", "PLAYER 1 WINS!"},
    {"Voice Player 2 Wins", "PLAYER 2 WINS!"},
};
constexpr std::string_view kRoundCall = "Voice Round ";

}  // namespace

std::string Captions::caption_of(std::string_view clip_name) {
  for (const Said& s : kCrowd)
    if (s.clip == clip_name) return std::string(s.caption);
  for (const Said& s : kAnnouncer)
    if (s.clip == clip_name) return "ANNOUNCER: " + std::string(s.caption);
  // substr stops at the end of a shorter name, so the comparison just fails there.
  if (clip_name.substr(0, kRoundCall.size()) == kRoundCall)
    return "ANNOUNCER: ROUND " + std::string(clip_name.substr(kRoundCall.size())) + "!";
  return {};
}

void Captions::heard(const eng::Component& from, const eng::ClipRef& clip) {
  if (!clip) return;
  Captions* board = from.scene().find_component<Captions>();
  if (!board) return;
  std::string text = caption_of(clip->name);
  if (!text.empty()) board->add(std::move(text), clip->length());
}

void Captions::add(std::string text, double seconds) {
  const double now = engine().mixer().clock();
  // The crowd roaring again while its caption is up is the same caption, kept longer.
  for (Line& l : lines_)
    if (l.text == text) {
      // The later end wins, so a repeat never shortens a caption. A clip of 0.5 s gives 1.3 s with
      // the linger and is raised to 1.6; one of 2 s gives 2.8.
      l.until = std::max(l.until, now + std::max(seconds + kLinger, kLeast));
      return show();
    }
  // New lines join at the back, so a third pushes out the one at the front, even if its time is
  // not up.
  lines_.push_back({std::move(text), now + std::max(seconds + kLinger, kLeast)});
  while (lines_.size() > kMostLines) lines_.pop_front();
  show();
}

void Captions::on_start() {
  lines_.clear();
  show();
}

void Captions::on_frame() {
  const double now = engine().mixer().clock();
  std::erase_if(lines_, [now](const Line& l) { return l.until <= now; });
  show();
}

void Captions::show() {
  // The setting only hides the words: lines are still added and timed, so switching it on shows
  // what is current.
  const bool on = settings::captions(prefs()) && !lines_.empty();
  std::string text;
  for (const Line& l : lines_) text += (text.empty() ? "" : "\n") + l.text;
  if (Words) {
    Words->text = text;
    Words->object().set_shown(on);
  }
  if (Strip) {
    // One line or two: the strip fits the words.
    Strip->object().set_shown(on);
  }
}

}  // namespace game
