/*
 * Holds a conversation with one ringbots process over three pipes. The constructor starts it, ask
 * writes a line and reads until a whole line is back, and finish or kill_now collects the process.
 * A pid_ above zero means a process still to be waited for, so both set it to -1 after waitpid.
 */
#include "tests/support/live_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/run_binary.h"

namespace test {

namespace {
// Not a pause: only how long a stuck program may keep the test waiting for a line.
constexpr int kStuckMs = 60000;
}  // namespace

LiveRingbots::LiveRingbots(const std::vector<std::string>& args) {
  signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> argv{RINGBOTS_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = spawn_piped(argv, {}, in_, out_, err_fd_);
  // Non-blocking, so that drain_err returns once the pipe is empty instead of holding up ask.
  if (err_fd_ >= 0) fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

LiveRingbots::~LiveRingbots() {
  if (pid_ > 0) finish();
  for (int fd : {in_, out_, err_fd_})
    if (fd >= 0) close(fd);
}

std::string LiveRingbots::ask(const std::string& line) {
  const std::string sent = line + "\n";
  if (in_ < 0 || write(in_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return "<no answer>";
  for (;;) {
    // One read may bring half a line or several: bytes after the newline stay buffered for the
    // next call.
    if (const auto nl = out_buffer_.find('\n'); nl != std::string::npos) {
      std::string answer = out_buffer_.substr(0, nl);
      out_buffer_.erase(0, nl + 1);
      drain_err();
      return answer;
    }
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, kStuckMs) <= 0) return "<no answer>";
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return "<no answer>";
    out_buffer_.append(buf, static_cast<std::size_t>(n));
  }
}

const std::string& LiveRingbots::err() {
  drain_err();
  return err_;
}

void LiveRingbots::drain_err() {
  char buf[4096];
  ssize_t n = 0;
  while (err_fd_ >= 0 && (n = read(err_fd_, buf, sizeof buf)) > 0) err_.append(buf, static_cast<std::size_t>(n));
}

int LiveRingbots::finish() {
  // End of input is what tells the program to stop, so this comes before the waiting.
  if (in_ >= 0) close(in_);
  in_ = -1;
  if (pid_ <= 0) return -1;
  // Drain stdout so a program with a lot left to say can end.
  char buf[4096];
  while (read(out_, buf, sizeof buf) > 0) {
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // Blocking again, so drain_err now reads up to the end of the pipe.
  fcntl(err_fd_, F_SETFL, 0);
  drain_err();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LiveRingbots::kill_now() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace test
