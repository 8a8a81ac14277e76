/*
 * Starts programs on pipes of their own and gathers their output and exit status. run_ringbots
 * puts the binary's path before the arguments and hands over to run_program, which has spawn_piped
 * make the pipes and the process, then feeds and drains them in one poll loop until both outputs
 * end, and only then waits for the exit. record_then_replay makes two such runs in turn, the
 * second reading the file named to the first.
 */
#include "tests/support/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace test {

RunResult run_ringbots(const std::vector<std::string>& args, const std::string& input,
                       const std::vector<std::string>& env, const std::string& cwd) {
  std::vector<std::string> argv{RINGBOTS_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(argv, input, env, cwd);
}

RecordedRun record_then_replay(std::vector<std::string> args, const std::string& recording,
                               const std::string& input) {
  args.insert(args.end(), {"--record", recording});
  RecordedRun r;
  r.run = run_ringbots(args, input);
  r.replayed = run_ringbots({"--headless", "--quiet", "--replay", recording});
  return r;
}

std::string last_line(const std::string& out) {
  // Trailing newlines are skipped first: in "a\nb\n" end is 2 and the newline before it is at 1,
  // so the result is the one character from 2, "b". Text of newlines alone gives an empty string.
  const std::size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const std::size_t start = out.rfind('\n', end);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  return out.substr(from, end - from + 1);
}

int spawn_piped(const std::vector<std::string>& argv_in, const std::vector<std::string>& env, int& in_fd, int& out_fd,
                int& err_fd, const std::string& cwd) {
  in_fd = out_fd = err_fd = -1;
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  // The child drops the original descriptors once they are copied to 0, 1 and 2. If it kept in[1],
  // it would hold its own standard input open and never see the end of it.
  for (int fd : {in[1], out[0], err[0], in[0], out[1], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());

  std::vector<std::string> argv_s = argv_in;
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The caller's settings first: getenv takes the first entry of a name.
  std::vector<std::string> env_s(env.begin(), env.end());
  for (char** e = environ; *e; ++e) env_s.emplace_back(*e);
  // Pointers are taken only when env_s is complete, since a growing vector may move its strings.
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // The child's ends are closed here too: while the test held a write end, reading that output
  // would never come to an end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    return -1;
  }
  in_fd = in[1];
  out_fd = out[0];
  err_fd = err[0];
  return pid;
}

RunResult run_program(const std::vector<std::string>& argv_in, const std::string& input,
                      const std::vector<std::string>& env, const std::string& cwd) {
  int in = -1, out = -1, err = -1;
  const pid_t pid = spawn_piped(argv_in, env, in, out, err, cwd);
  RunResult r;
  if (pid < 0) return r;
  // A program that ends before reading all of its input must not kill the test.
  signal(SIGPIPE, SIG_IGN);
  // Feed stdin and drain both outputs together so no pipe fills up and stalls.
  fcntl(in, F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  if (input.empty()) {
    close(in);
    in = -1;
  }
  bool out_open = true, err_open = true;
  char buf[4096];
  while (out_open || err_open) {
    // Standard input stands last so that a count of 2 leaves it out once it is closed.
    pollfd fds[3] = {{out, POLLIN, 0}, {err, POLLIN, 0}, {in, POLLOUT, 0}};
    poll(fds, in >= 0 ? 3 : 2, 1000);
    if (in >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(in, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Closing after the last byte gives the program its end of input; a failed write means no
      // more can be delivered.
      if (n < 0 || written == input.size()) {
        close(in);
        in = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up can come with bytes still in the pipe, so reading goes on until read returns
      // nothing.
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0)
        (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
      else
        (i == 0 ? out_open : err_open) = false;
    }
  }
  if (in >= 0) close(in);
  close(out);
  close(err);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace test
