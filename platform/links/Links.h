// Links: opening a web page in the desktop's browser. Only http and https addresses are opened; the
// address goes to xdg-open as one argument of its own (fork and exec, no shell), so nothing in it
// is ever read as a command. The launcher can be replaced (tests record the argument list).
//
//   Links::Open("https://example.org/zoomix");   // runs: xdg-open https://example.org/zoomix
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zoomix {

class Links {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // An absolute http or https address (scheme in any case) with a host, and no blanks or control
  // characters.
  static bool IsWebAddress(const std::string& address);
  // The program and its arguments that open the address.
  static std::vector<std::string> OpenCommand(const std::string& address);
  // Opens a web address; false (logged, nothing run) for anything else, or when the launch failed.
  static bool Open(const std::string& address);
  // Replaces how the command is run (empty: fork and exec again).
  static void SetLauncher(Launcher launcher);
  // Runs argv[0] (looked up in PATH) with argv as its arguments, detached: no shell, no wait for it
  // to end, no zombie left behind. False when it could not be started.
  static bool SpawnDetached(const std::vector<std::string>& argv);
};

}  // namespace zoomix
