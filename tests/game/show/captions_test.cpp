// The ring's words on screen: with captions on, every frame in which the announcer
// speaks shows that line, the crowd's big moments show too, and each goes a while
// after its sound ends; with captions off nothing is ever shown.
#include <gtest/gtest.h>

#include <string>

#include "app/console.h"
#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "game/show/Captions.h"
#include "tests/support/fixture.h"

namespace {

using game::Captions;

TEST(Captions, EachClipWorthACaptionHasOne) {
  const struct {
    const char* clip;
    const char* caption;
  } kCases[] = {
      {"Voice Round 1", "ANNOUNCER: ROUND 1!"}, {"Voice Round 10", "ANNOUNCER: ROUND 10!"},
      {"Voice Fight", "ANNOUNCER: FIGHT!"},     {"Voice KO", "ANNOUNCER: K.O.!"},
      {"Voice You Win", "ANNOUNCER: YOU WIN!"}, {"Voice You Lose", "ANNOUNCER: YOU LOSE!"},
      {"Crowd Swell", "(THE CROWD ROARS)"},     {"Crowd Cheer", "(THE CROWD CHEERS)"},
      {"Crowd Groan", "(THE CROWD GROANS)"},    {"Crowd Murmur", ""},
      {"Short Punch", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(Captions::caption_of(c.clip), c.caption) << c.clip;
}

class CaptionsInRound1 : public ::testing::Test {
 protected:
  void start(bool captions) {
    ASSERT_EQ(console_.run(std::string("set setting.captions ") + (captions ? "true" : "false")), "ok");
    engine_->load_now(3);
  }
  const eng::AudioSource& voice() { return *engine_->scene()->find("Announcer")->get<eng::AudioSource>(); }
  bool shown() { return console_.run("shown CaptionWords") == "true"; }
  std::string words() { return console_.run("text CaptionWords"); }

  std::unique_ptr<eng::Engine> engine_ = test::game_engine();
  app::Console console_{*engine_};
};

TEST_F(CaptionsInRound1, EveryFrameTheAnnouncerSpeaksShowsItsLine) {
  start(true);
  int spoken = 0;
  std::string lines_seen;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    console_.run("frames 1");
    if (!voice().is_playing()) continue;
    ++spoken;
    const std::string line = Captions::caption_of(voice().clip->name);
    ASSERT_FALSE(line.empty()) << voice().clip->name;
    ASSERT_TRUE(shown()) << "frame " << frame << ": " << line;
    ASSERT_NE(words().find(line), std::string::npos) << "frame " << frame << ": " << words();
    if (lines_seen.find(line) == std::string::npos) lines_seen += line + "|";
  }
  EXPECT_GT(spoken, 30);
  EXPECT_EQ(lines_seen, "ANNOUNCER: ROUND 1!|ANNOUNCER: FIGHT!|");
  // Said and gone: nothing is left up once the lines have had their time.
  console_.run("seconds 3");
  EXPECT_FALSE(shown());

  // The knockout: the crowd's swell and cheer and the announcer's last two lines.
  console_.run("set lookatMe_B.health_B 0");
  console_.run("frames 2");
  EXPECT_TRUE(shown());
  EXPECT_NE(words().find("(THE CROWD"), std::string::npos) << words();
  bool win_said = false;
  for (int frame = 0; frame < 8 * 60 && !win_said; ++frame) {
    console_.run("frames 1");
    win_said = words().find("ANNOUNCER: YOU WIN!") != std::string::npos && shown();
  }
  EXPECT_TRUE(win_said);
}

TEST_F(CaptionsInRound1, OffByDefaultNothingIsEverShown) {
  EXPECT_EQ(console_.run("get setting.captions"), "false");
  engine_->load_now(3);
  int spoken = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    console_.run("frames 1");
    spoken += voice().is_playing() ? 1 : 0;
    ASSERT_FALSE(shown()) << "frame " << frame;
  }
  EXPECT_GT(spoken, 30);
}

}  // namespace
