// OnlineSettings: where the game's online services live and who signs in without the dialog, set
// once from the command line (--backend URL, --account NAME with the password from the
// environment variable ZOOMIX_PASSWORD) before the gameplay scene is built.
#pragma once
#include <string>

namespace zoomix {

struct OnlineSettings {
  std::string backendUrl;     // empty: kDefaultBackendUrl (what `make server` serves)
  std::string caCertFile;     // extra certificate authority for https (empty: the system's)
  std::string account;        // empty: sign in through the dialog
  std::string password;       // with `account`; never logged
  double quitFlushSeconds = 3.0;  // how long a quitting game waits for its last upload

  static const OnlineSettings& Get();
  static void Set(OnlineSettings settings);
};

}  // namespace zoomix
