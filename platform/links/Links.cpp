#include "platform/links/Links.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"

namespace zoomix {
namespace {

Links::Opener& CurrentOpener() {
  static Links::Opener opener;
  return opener;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool Links::IsOpenable(const std::string& url) {
  std::size_t hostStart = 0;
  if (StartsWith(url, "https://")) {
    hostStart = 8;
  } else if (StartsWith(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (url.size() <= hostStart || url[hostStart] == '/') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Links::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Warning("link refused, not an http(s) address: \"" + url + "\"");
    return false;
  }
  const Opener& opener = CurrentOpener();
  return opener ? opener(url) : OpenWithXdg(url);
}

void Links::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

bool Links::OpenWithXdg(const std::string& url) {
  // The argument list is made before forking: the child only calls exec and _exit.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // Two forks: the middle child exits at once, so the browser launcher is never our zombie and
  // the game does not wait for it.
  const pid_t child = fork();
  if (child < 0) {
    Log::Warning("link not opened: fork failed (errno " + std::to_string(errno) + ")");
    return false;
  }
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!started) Log::Warning("link not opened: could not start xdg-open");
  return started;
}

}  // namespace zoomix
