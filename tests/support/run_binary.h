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

/// The same for any program, `argv[0]` being its path.
RunResult run_program(const std::vector<std::string>& argv, const std::string& input = "",
                      const std::vector<std::string>& env = {}, const std::string& cwd = "");

}  // namespace test
