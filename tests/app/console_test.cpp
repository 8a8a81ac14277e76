// The scripted console: answers, errors that never end it, and the command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/console.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

// Feeds a whole script to one console and returns what it answered, without the commands. The
// status is checked with EXPECT, so a failure still leaves the transcript to compare.
std::string transcript(eng::Engine& engine, const std::string& script) {
  app::Console console(engine);
  std::istringstream in(script);
  std::ostringstream out;
  EXPECT_EQ(console.run_stream(in, out), 0);
  return out.str();
}

TEST(Console, AnswersEveryCommandWithOneLine) {
  auto engine = test::game_engine();
  // The comment and the blank line get no answer. Nine commands up to quit give the nine lines
  // below, and "get x" after quit is never run.
  EXPECT_EQ(transcript(*engine,
                       "# a comment\n\nscene 3\nframes 2\nget scene.active\nset pref.LevelCashPref 7\n"
                       "get pref.LevelCashPref\nseconds 0.5\nset time.scale 0.45\nget time.scale\nquit\nget x\n"),
            "ok\nok\n3\nok\n7\nok\nok\n0.45\nok\n");
}

TEST(Console, BadCommandsAnswerErrorsAndGoOn) {
  auto engine = test::game_engine();
  app::Console console(*engine);
  const std::string overlong(5000, 'x');
  // Covers unknown words, values out of range or of the wrong form, missing arguments and absent
  // objects. scene.active can be read but not set, and "frames 1e3" is refused although it names a
  // whole number.
  const std::string bad[] = {"bogus",           "scene 99",           "scene x",        "frames -1",
                       "frames 1e3",      "get nothing.here",   "set scene.active 2",
                       "set pref.UOR two", "call Nobody Op",     "press ghost",    "text ghost",
                       "shown",           "param Canvas",       "ads rewarded maybe",
                       "seconds -2",      "state nothing",      overlong};
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  for (const std::string& line : bad) EXPECT_EQ(console.run(line).rfind("error: ", 0), 0u) << line;
  // Neither the errors nor the overlong line may end the console, and the next command still has
  // to work.
  EXPECT_FALSE(console.finished());
  EXPECT_EQ(console.run("scene 3"), "ok");
}

TEST(Console, LogAnswersItsLinesThenEnd) {
  auto engine = test::game_engine();
  app::Console console(*engine);
  console.run("scene 42");  // unknown: an error answer, and no log line either
  engine->log().write("first");
  engine->log().write("second");
  // Reading the log also empties it, so the second call answers only the closing "end".
  EXPECT_EQ(console.run("log"), "first\nsecond\nend");
  EXPECT_EQ(console.run("log"), "end");
}

TEST(Console, SameSeedSameCommandsSameAnswers) {
  // The two engines share nothing but the seed, and their answers are compared with each other, so
  // no expected text has to change when the fight's tuning does.
  const std::string script = "scene 3\nframes 120\nget scriptManager.disAB\nlog\nquit\n";
  auto a = test::game_engine(11);
  auto b = test::game_engine(11);
  EXPECT_EQ(transcript(*a, script), transcript(*b, script));
}

TEST(CommandLine, ConsoleKeepsValuesInTheSaveFile) {
  test::TempDir dir;
  const std::string save = dir.file("x.sqlite3");
  auto first = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save},
                                  "scene 3\nframes 2\nget scene.active\nset pref.LevelCashPref 7\n"
                                  "get pref.LevelCashPref\nbogus\nquit\n");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "ok\nok\n3\nok\n7\nerror: unknown command bogus\nok\n");
  // A second process reads the value back, so it must have come from the file. Its input has no
  // quit: the end of input also ends the console with status 0, and adds no answer.
  auto second = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "get pref.LevelCashPref\n");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "7\n");
}

TEST(CommandLine, BadOptionsExitWithStatusTwoAndOneLine) {
  // Each case has one fault: an unknown option, a seed that is no number, zero rounds, a start
  // from scene 2, and --console without --headless.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--seed", "x"}, {"--headless", "--autoplay", "--rounds", "0"},
        {"--from", "2", "--headless", "--autoplay"}, {"--console"}}) {
    auto r = test::run_ringbots(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
    // Exactly one newline means the message is a single line, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  auto help = test::run_ringbots({"--help"});
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to stdout with status 0, unlike the errors above.
  EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLine, RandomBytesAndEndlessLinesNeverCrashTheConsole) {
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  eng::Random dice(99);
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise.push_back(static_cast<char>(dice.range_int(0, 256)));
  // The first newline closes the last noisy line, so that the 1048576 letters form a line of their
  // own. The two good commands after it show that the console still works.
  noise += "\n" + std::string(1 << 20, 'y') + "\nscene 3\nget scene.active\n";
  auto r = test::run_ringbots({"--headless", "--console", "--quiet"}, noise);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("error: line longer than"), std::string::npos);
  // "ok", "3" and their two newlines are exactly 5 characters.
  EXPECT_EQ(r.out.substr(r.out.size() - 5), "ok\n3\n");
  std::size_t pos = 0;
  for (std::size_t nl; (nl = r.out.find('\n', pos)) != std::string::npos; pos = nl + 1) {
    const std::string line = r.out.substr(pos, nl - pos);
    // Noise may answer only with errors; lines holding "end" are let through for answers that
    // close with it.
    EXPECT_TRUE(line == "ok" || line == "3" || line.rfind("error: ", 0) == 0 || line.find("end") != std::string::npos)
        << line;
  }
}

}  // namespace

namespace {

TEST(CommandLine, ABrokenSaveIsKeptAsideAndTheGameRuns) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  {
    // The block closes the stream, so the bytes are in the file before the game opens it.
    std::ofstream f(save, std::ios::binary);
    // The space after the last escape matters: without it the b of "bytes" would be read as
    // another hex digit.
    f << "this is not a save file, just words and \x01\x02\x03 bytes";
  }
  auto r = test::run_ringbots({"--headless", "--console", "--prefs", save},
                              "scene 3\nframes 2\nget scene.active\nset pref.UOR 1\nquit\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ok\nok\n3\nok\nok\n");
  EXPECT_NE(r.err.find("is not a usable save"), std::string::npos) << r.err;
  int aside = 0;
  // Each matching name adds 1, and exactly one file set aside is expected.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    aside += e.path().filename().string().find(".broken-") != std::string::npos;
  EXPECT_EQ(aside, 1);
  auto again = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "get pref.UOR\n");
  EXPECT_EQ(again.out, "1\n");  // the new save works from then on
}

}  // namespace

namespace {

// Root writes anywhere, so the read-only case runs the game as an unprivileged user.
TEST(CommandLine, ASaveInAFolderItCannotWriteShowsItsProgressAndStaysAsItIs) {
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs root and setpriv";
  test::TempDir dir;
  // Others may enter and read the folder, but only its owner may write, which is the case being
  // tested.
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  const std::string save = dir.file("prefs.sqlite3");
  ASSERT_EQ(test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "set pref.UOR 2\n").status, 0);
  const auto before = std::filesystem::file_size(save);

  // Clearing the groups matters too, since root's extra groups could still grant access after the
  // user and group ids have changed.
  auto r = test::run_program({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", RINGBOTS_BINARY,
                              "--headless", "--console", "--prefs", save},
                             "get pref.UOR\nset pref.UOR 3\nget pref.UOR\nscene 3\nquit\n");
  // 126 and 127 are the customary statuses for a program that cannot be run or is not found, so
  // the test is skipped, not failed.
  if (r.status == 126 || r.status == 127 || r.err.find("setpriv:") != std::string::npos)
    GTEST_SKIP() << "the unprivileged user cannot run the build here: " << r.err;
  EXPECT_EQ(r.status, 0);
  // The set is accepted and read back as 3 within this run, while the file keeps 2, as the last
  // check shows.
  EXPECT_EQ(r.out, "2\nok\n3\nok\nok\n");
  EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
  EXPECT_EQ(std::filesystem::file_size(save), before);
  EXPECT_EQ(test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "get pref.UOR\n").out, "2\n");
}

}  // namespace
