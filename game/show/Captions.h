#pragma once
// What the ring says, written on screen for players who cannot hear it: the
// announcer's lines and the crowd's big moments, each from the moment it sounds until
// a while after it ends, at most two at a time. The announcer and the crowd call in
// as they play a clip; shown only while the player's captions setting is on. Changes
// nothing the fight reads.
//
//   Captions::heard(*this, clip);   // from whoever just started playing `clip`

#include <deque>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class Captions : public eng::Component {
 public:
  std::string_view class_name() const override { return "Captions"; }
  /// The strip behind the words and the words, set by the scene.
  eng::Image* Strip = nullptr;
  eng::Text* Words = nullptr;

  void on_start() override;
  void on_frame() override;

  /// A clip of `from`'s scene has started: its caption, if it has one, goes up on
  /// that scene's captions, if there are any.
  static void heard(const eng::Component& from, const eng::ClipRef& clip);
  /// The caption of a clip by its resource name ("Voice Round 3": "ANNOUNCER: ROUND 3!");
  /// empty for clips that are not worth one (blows, music, the murmur).
  static std::string caption_of(std::string_view clip_name);

  /// A caption stays up this long after its clip ends, and never less than kLeast.
  static constexpr double kLinger = 0.8;
  static constexpr double kLeast = 1.6;
  static constexpr std::size_t kMostLines = 2;

 private:
  struct Line {
    std::string text;
    double until;  // audio clock
  };
  void add(std::string text, double seconds);
  void show();
  std::deque<Line> lines_;
};

}  // namespace game
