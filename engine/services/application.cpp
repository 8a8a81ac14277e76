#include "engine/services/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>

#include "engine/services/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace eng {

namespace {
bool is_web_address(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!(starts("http://") || starts("https://"))) return false;
  // A control character or blank could smuggle a second argument or a header.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) || c == ' '; });
}
}  // namespace

bool Application::open_url(const std::string& url) {
  if (!is_web_address(url)) {
    log_.write("refused to open address: " + url);
    return false;
  }
  opened_.push_back(url);
  if (inside_) {
    log_.write("replay: not opening " + url);
    return false;
  }
  if (launcher) launcher(url);
  return true;
}

void launch_url_opener(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In the browser build the page opens it in a new tab.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
  std::string prog = "xdg-open";
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    // Reap it when it ends; the opener detaches the browser itself.
    waitpid(pid, nullptr, WNOHANG);
  }
#endif
}

}  // namespace eng
