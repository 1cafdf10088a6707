// Links: opens web and store addresses in the desktop's browser. Only http:// and https://
// addresses without spaces or control characters are opened; anything else is refused and
// logged. The address goes to `xdg-open` as one argument of an argument list (fork and exec,
// never a shell), so no character of it can be read as a command. Tests install their own opener.
//
//   Links::Open("https://example.org/support");     // true when handed to the opener
#pragma once
#include <functional>
#include <string>

namespace zoomix {

class Links {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  // Checks the address and hands it to the opener; false when refused or the opener failed.
  static bool Open(const std::string& url);
  // http:// or https://, a host, and no whitespace or control characters.
  static bool IsOpenable(const std::string& url);
  // Replaces the opener (tests); an empty one restores xdg-open.
  static void SetOpener(Opener opener);
  // Starts `xdg-open url` detached from the game; false when the process could not be started.
  static bool OpenWithXdg(const std::string& url);
};

}  // namespace zoomix
