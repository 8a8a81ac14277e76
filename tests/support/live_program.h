#pragma once
// The ringbots binary running beside the test, for runs that must overlap: console
// lines go to its standard input one at a time and each answer is read back as it
// comes. What it writes on standard error before an answer is there to read once the
// answer has arrived.

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class LiveRingbots {
 public:
  explicit LiveRingbots(const std::vector<std::string>& args);
  ~LiveRingbots();
  LiveRingbots(const LiveRingbots&) = delete;
  LiveRingbots& operator=(const LiveRingbots&) = delete;

  bool running() const { return pid_ > 0; }
  /// Sends one console line and returns its one-line answer ("<no answer>" when the
  /// program ended or said nothing for a long time).
  std::string ask(const std::string& line);
  /// Everything on standard error so far.
  const std::string& err();
  /// Ends standard input and waits: the exit status, or -1 when it died by a signal.
  int finish();
  /// SIGKILL, and waits for it.
  void kill_now();

 private:
  void drain_err();
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_fd_ = -1;
  std::string out_buffer_, err_;
};

}  // namespace test
