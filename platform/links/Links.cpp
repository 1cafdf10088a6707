/*
 * Checks an address, builds the command for it and hands that to the replaceable launcher or, when
 * none is set, to a double fork. Open ties these steps together, and nothing is launched unless
 * IsWebAddress accepts the text. The launcher is the one piece of state kept between calls.
 */
#include "platform/links/Links.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/Log.h"

namespace zoomix {
namespace {

Links::Launcher& CurrentLauncher() {
  static Links::Launcher launcher;
  return launcher;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool Links::IsWebAddress(const std::string& address) {
  std::size_t rest = 0;
  if (StartsWithNoCase(address, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (address.size() == rest || address[rest] == '/') return false;  // no host
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::vector<std::string> Links::OpenCommand(const std::string& address) { return {"xdg-open", address}; }

bool Links::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Warning("links: not an http or https address, not opened: \"" + address + "\"");
    return false;
  }
  const std::vector<std::string> argv = OpenCommand(address);
  const bool started = CurrentLauncher() ? CurrentLauncher()(argv) : SpawnDetached(argv);
  if (!started) Log::Warning("links: could not start xdg-open for " + address);
  return started;
}

void Links::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

bool Links::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow from argv, which must stay unchanged until the exec.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Two forks: the middle child exits at once and is reaped here, the grandchild (the program) is
  // adopted by init, so the game neither waits for the browser nor leaves a zombie.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(args[0], args.data());
      // _exit skips the exit handlers and stream buffers copied from the game, which must not run
      // or be flushed a second time.
      _exit(127);
    }
    // The exit code carries a failed second fork back: 1 here makes the parent return false.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, so it is repeated until the child is reaped.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zoomix
