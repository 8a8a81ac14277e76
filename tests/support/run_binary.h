#pragma once
// Runs the built ringbots binary with a shell-free argument list and standard input,
// and collects what it prints.

#include <string>
#include <vector>

namespace test {

struct RunResult {
  int status = -1;  ///< exit status, or -1 when it died by a signal
  std::string out;
  std::string err;
};

/// `env` entries ("NAME=value") come before the test's own environment; `cwd`, when
/// given, is the folder the program starts in.
RunResult run_ringbots(const std::vector<std::string>& args, const std::string& input = "",
                       const std::vector<std::string>& env = {}, const std::string& cwd = "");

/// A run of ringbots with `args` (and `input` on its standard input) recorded to the
/// file `recording`, and then that recording played back headless.
struct RecordedRun {
  RunResult run;
  RunResult replayed;
};
RecordedRun record_then_replay(std::vector<std::string> args, const std::string& recording,
                               const std::string& input = "");

/// The last line of `out`, without its newline.
std::string last_line(const std::string& out);

/// Starts `argv` (`argv[0]` its path) with its standard input, output and error on
/// new pipes, `env` before the test's own environment. The test's ends go to
/// `in` (write), `out` and `err` (read); `cwd`, when given, is the folder it starts in.
/// The process id, or -1 when it did not start.
int spawn_piped(const std::vector<std::string>& argv, const std::vector<std::string>& env, int& in, int& out,
                int& err, const std::string& cwd = "");

/// The same for any program, `argv[0]` being its path.
RunResult run_program(const std::vector<std::string>& argv, const std::string& input = "",
                      const std::vector<std::string>& env = {}, const std::string& cwd = "");

}  // namespace test
