// Recordings and replays: a headless campaign recorded and played back to the same
// lines and hash, one changed input changing the hash, and every kind of bad file
// refused with one line and status 2 before anything is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/recording.h"
#include "tests/support/file_text.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test::last_line;

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One headless campaign, recorded once for the whole suite.
class Replay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    recorded_ = new test::RunResult(
        test::run_ringbots({"--headless", "--autoplay", "--quiet", "--seed", "7", "--record", file()}));
  }
  static void TearDownTestSuite() {
    delete recorded_;
    delete dir_;
  }
  static std::string file() { return dir_->file("campaign.rec"); }
  static inline test::TempDir* dir_ = nullptr;
  static inline test::RunResult* recorded_ = nullptr;
};

TEST_F(Replay, CampaignPlaysBackToTheSameRoundLinesAndHash) {
  ASSERT_EQ(recorded_->status, 0) << recorded_->err;
  // The campaign is won to its last round (a lost round is fought again).
  EXPECT_NE(recorded_->out.find("(scene 12): win"), std::string::npos) << recorded_->out;
  EXPECT_EQ(last_line(recorded_->out).rfind("hash ", 0), 0u);

  const test::RunResult replayed = test::run_ringbots({"--headless", "--quiet", "--replay", file()});
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded_->out);
  // The recording is small: a whole campaign in a few tens of kilobytes.
  EXPECT_LT(test::bytes_of(file()).size(), 200'000u);
}

TEST_F(Replay, OneChangedInputGivesAnotherHash) {
  std::string why;
  auto r = eng::read_recording(test::bytes_of(file()), why);
  ASSERT_TRUE(r) << why;
  // Move one finger of the first fight off its button, halfway through the round's presses.
  std::vector<std::size_t> presses;
  for (std::size_t i = 0; i < r->events.size(); ++i)
    if (r->events[i].rfind("pointer_down", 0) == 0) presses.push_back(i);
  ASSERT_GT(presses.size(), 20u);
  r->events[presses[presses.size() / 8]] = "pointer_down 77 5 5";
  const std::string changed = dir_->file("changed.rec");
  write_text(changed, eng::write_recording(*r));

  const test::RunResult replayed = test::run_ringbots({"--headless", "--quiet", "--replay", changed});
  EXPECT_EQ(replayed.status, 1);  // it ends elsewhere than the recording says
  const std::string hash = last_line(replayed.out);
  ASSERT_EQ(hash.rfind("hash ", 0), 0u) << replayed.out;
  EXPECT_NE(hash, last_line(recorded_->out));
  EXPECT_NE(replayed.err.find("differs"), std::string::npos);
}

TEST_F(Replay, BadFilesAreRefusedWithOneLine) {
  const std::string good = test::bytes_of(file());
  ASSERT_FALSE(good.empty());
  // Another format version, written whole and with a sound check line.
  std::string other = good;
  other.replace(0, other.find('\n'), "ringbots-recording 2");
  other.erase(other.rfind("end "));
  const std::size_t lines = static_cast<std::size_t>(std::count(other.begin(), other.end(), '\n'));
  other += "end " + std::to_string(lines) + " " + eng::hex64(eng::fnv1a(other)) + "\n";
  std::string other_build = good;
  other_build.replace(other_build.find("build 0.1.0"), 11, "build 9.9.9");
  other_build.erase(other_build.rfind("end "));
  other_build += "end " + std::to_string(lines) + " " + eng::hex64(eng::fnv1a(other_build)) + "\n";
  std::string edited = good;
  edited[edited.find("pointer_down ") + 13] ^= 1;  // one digit of a finger's number

  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"cut", good.substr(0, good.size() / 2), "cut short"},
      {"cut_before_newline", good.substr(0, good.size() - 1), "cut short"},
      {"edited", edited, "changed"},
      {"other_version", other, "version 2"},
      {"other_build", other_build, "build 9.9.9"},
      {"empty", "", "not a recording"},
      {"not_one", "hello\n", "not a recording"},
  };
  for (const Case& c : cases) {
    const std::string path = dir_->file(std::string(c.name) + ".rec");
    write_text(path, c.text);
    const test::RunResult r = test::run_ringbots({"--headless", "--quiet", "--replay", path});
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_TRUE(r.out.empty()) << c.name << ": " << r.out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
  }
  const test::RunResult missing = test::run_ringbots({"--headless", "--replay", dir_->file("nowhere.rec")});
  EXPECT_EQ(missing.status, 2);
}

TEST(ConsoleRecording, ARunThatWatchedAReplayPlaysBackToTheSameHash) {
  // A round won in the console, then watched again with pause, double speed and SKIP.
  std::string script = "scene 3\nseconds 6\nset lookatMe_B.health_B 24\npress Proceed\nseconds 1.2\nrelease Proceed\n";
  for (int i = 0; i < 8; ++i)
    script += "press R_punch\nframes 6\nrelease R_punch\nseconds 1\npress superKick\nframes 3\nrelease superKick\n";
  script +=
      "seconds 5\nshown WinPanel\npress WinWatchReplay\nseconds 3\npress ReplayPause\nseconds 1\npress ReplayPause\n"
      "press ReplayDouble\nseconds 2\ntap ReplaySkip\nframes 2\nshown WinPanel\nhash\n";
  test::TempDir dir;
  const test::RecordedRun r = test::record_then_replay(
      {"--headless", "--console", "--quiet", "--prefs", dir.file("p.sqlite3")}, dir.file("c.rec"), script);
  ASSERT_EQ(r.run.status, 0) << r.run.err;
  EXPECT_NE(r.run.out.find("true\nok\nok"), std::string::npos) << r.run.out;  // the win panel, then the replay
  EXPECT_EQ(r.replayed.status, 0) << r.replayed.err;
  EXPECT_EQ(last_line(r.replayed.out), "hash " + last_line(r.run.out));
}

// POWER as a toggle, chosen in an earlier run, changes what the recorded taps do: the
// replay, which never opens the save, still plays them as the player's game did.
TEST(ConsoleRecording, ASavedPowerToggleIsPartOfTheRecording) {
  test::TempDir dir;
  const std::string save = dir.file("p.sqlite3");
  ASSERT_EQ(test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save},
                               "set setting.power_toggle true\nset pref.SuperPunches 9\n")
                .status,
            0);
  std::string script = "scene 3\nseconds 2.1\n";
  for (int i = 0; i < 4; ++i) script += "tap Combo\nframes 2\ntap R_punch\nseconds 1\n";
  script += "get pref.SuperPunches\nhash\n";
  const test::RecordedRun r =
      test::record_then_replay({"--headless", "--console", "--quiet", "--prefs", save}, dir.file("t.rec"), script);
  ASSERT_EQ(r.run.status, 0) << r.run.err;
  EXPECT_EQ(r.run.out.find("\n9\n"), std::string::npos) << "power punches were made: " << r.run.out;
  EXPECT_EQ(r.replayed.status, 0) << r.replayed.err;
  EXPECT_EQ(last_line(r.replayed.out), "hash " + last_line(r.run.out));
}

TEST(RecordingFormat, RunsOfFramesShareALineAndInputsInsideAFrameAreMarked) {
  eng::Recorder rec(eng::Recording{});
  rec.frame(1.0 / 60.0);
  rec.frame(1.0 / 60.0);
  rec.frame(1.0 / 60.0);
  rec.input("key_down J", true);
  rec.frame(1.0 / 60.0);
  rec.input("key_up J", false);
  rec.frame(0.02);
  const std::vector<std::string> want = {"f 0.016666666666666666 3", "@key_down J", "f 0.016666666666666666",
                                         "key_up J", "f 0.02"};
  ASSERT_EQ(rec.recording().events.size(), want.size());
  EXPECT_EQ(rec.recording().events[0], want[0]);
  EXPECT_EQ(rec.recording().events[1], want[1]);
  EXPECT_EQ(rec.recording().events[3], want[3]);
  // Written and read back, every line is what it was.
  eng::Recording r = rec.recording();
  r.build = "0.1.0";
  r.mode = "console";
  r.values = {{"LevelCashPref", 120}, {"once", 1}};
  r.end_hash = "00000000000000ff";
  std::string why;
  const auto back = eng::read_recording(eng::write_recording(r), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->events, r.events);
  EXPECT_EQ(back->values, r.values);
  EXPECT_EQ(back->end_hash, r.end_hash);
  // An input inside a frame with no frame before it cannot be.
  r.events.insert(r.events.begin(), "@key_down K");
  EXPECT_FALSE(eng::read_recording(eng::write_recording(r), why));
}

}  // namespace

namespace {

// A recording written whole, with a sound check line, around `events`.
std::string recording_of(const std::vector<std::string>& events) {
  eng::Recording r;
  r.build = "0.1.0";
  r.mode = "console";
  r.events = events;
  return eng::write_recording(r);
}

// Every number checked as the type it is applied as, every length bounded, and only
// the console lines a run's inputs need: a crafted file is refused before anything
// plays, with one line and status 2.
TEST(CraftedRecording, IsRefusedBeforeAnythingPlays) {
  const struct {
    const char* name;
    std::vector<std::string> events;
    const char* says;
  } cases[] = {
      {"a point past a float", {"f 0.016 2", "pointer_down 1 1e39 -1e-50"}, "line 7 is not"},
      {"a point far off", {"f 0.016 2", "pointer_down 1 5e6 10"}, "line 7 is not"},
      {"a stick past its end", {"pad_stick 0 2 0"}, "line 6 is not"},
      {"a pad number past 32 bits", {"pad_down 99999999999 a"}, "line 6 is not"},
      {"a frame run past any run", {"f 0.0166 9223372036854775807"}, "line 6 is not"},
      {"a frame that is no number", {"f 1e300 5"}, "line 6 is not"},
      {"a frame of minutes", {"f 120 1"}, "line 6 is not"},
      {"frames that add up past any run", std::vector<std::string>(3, "f 0.0166 4000000"), "line 8 makes the recording longer"},
      {"a console line that runs frames", {"console frames 10000000"}, "line 6 is not"},
      {"a console line that quits", {"console quit"}, "line 6 is not"},
      {"a scene past any", {"load 123456"}, "line 6 is not"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.file("crafted.rec");
    write_text(path, recording_of(c.events));
    const test::RunResult r = test::run_ringbots({"--headless", "--quiet", "--replay", path});
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
  }
  // The limits themselves are fine.
  write_text(dir.file("edge.rec"), recording_of({"f 1 2", "pad_stick 0 -1 1", "pointer_down -9 -1000000 1000000",
                                                  "pointer_up -9", "load 0", "f 0.0166 3"}));
  const test::RunResult edge = test::run_ringbots({"--headless", "--quiet", "--replay", dir.file("edge.rec")});
  EXPECT_EQ(edge.status, 0) << edge.err;
}

// A replay reaches nothing outside the game, in the window too: the recorded run's
// presses of the rating link, fullscreen and quit open no browser and end nothing.
TEST(CraftedRecording, AReplayInTheWindowOpensNoAddressAndQuitsNothing) {
#ifndef RINGBOTS_HAS_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end";
#endif
  test::TempDir dir;
  fs::create_directories(dir.file("bin"));
  const std::string opener = dir.file("bin/xdg-open");
  write_text(opener, "#!/bin/sh\necho \"$@\" >> " + dir.file("opened") + "\n");
  fs::permissions(opener, fs::perms::owner_all);
  std::vector<std::string> events;
  for (int i = 0; i < 5; ++i) {
    events.push_back("f 0.0166 2");
    events.push_back("console call MainMenuManagerScript RateUs https://example.org/rate");
  }
  events.push_back("console set setting.fullscreen true");
  events.push_back("console call MainMenuManagerScript QuitGame");
  events.push_back("f 0.0166 5");
  write_text(dir.file("links.rec"), recording_of(events));
  const char* asan = std::getenv("ASAN_OPTIONS");
  const test::RunResult r = test::run_ringbots(
      {"--replay", dir.file("links.rec")}, "",
      {"PATH=" + dir.file("bin") + ":" + std::getenv("PATH"), "DISPLAY=:ringbots-test", "SDL_VIDEODRIVER=offscreen",
       "SDL_AUDIODRIVER=dummy", std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0"});
  if (r.status == 3) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("hash ", 0), 0u) << r.out;
  EXPECT_FALSE(fs::exists(dir.file("opened"))) << "a browser was started";
}

}  // namespace
