// LaunchOptions: the game's command line, parsed and checked.
//   zoomix [--data-dir DIR] [--content DIR] [--headless] [--autoplay] [--skip-splash] [--skip-tutorial] [--seconds S] [--frames N]
//          [--screenshot FILE.png] [--seed N] [--clock-offset SECONDS] [--lang CODE]
//          [--backend URL] [--backend-ca FILE] [--account NAME] [--check-content [DIR]] [--run-script FILE (developer builds)]
// ParseLaunchOptions never exits: it returns the options, or the exit code with a one-line message
// naming the option at fault (2 for a bad command line, 0 for --help).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zoomix {

struct LaunchOptions {
  std::string dataDir;             // empty: the default data folder
  std::string contentDir;          // empty: the default content folder
  bool headless = false;
  bool autoplay = false;           // a scripted player plays (AutoPlayer)
  bool skipSplash = false;         // start in the gameplay scene (no splash, loading or intro)
  bool skipTutorial = false;       // a new game starts with the six lessons counted as finished
  double seconds = 0.0;            // 0: run until quit
  std::int64_t frames = 0;         // 0: no frame limit
  std::string screenshotPath;      // empty: no screenshot
  std::optional<std::uint32_t> seed;
  double clockOffsetSeconds = 0.0;
  std::string lang;                // empty: the saved or device language
  std::string backendUrl;          // empty: the default backend (kDefaultBackendUrl)
  std::string backendCaFile;       // empty: the system's certificate authorities
  std::string account;             // empty: sign in through the dialog; else with ZOOMIX_PASSWORD
  bool checkContent = false;
  std::string checkContentDir;     // empty: the content folder
  std::string runScriptPath;       // developer builds only
};

struct LaunchParseResult {
  bool run = false;        // false: exit with exitCode after printing message
  int exitCode = 0;
  std::string message;     // one line (the help text for --help)
  LaunchOptions options;
};

LaunchParseResult ParseLaunchOptions(int argc, const char* const* argv);

// The largest clock shift accepted (a hundred years either way keeps every date valid).
constexpr double kMaxClockOffsetSeconds = 100.0 * 365.25 * 86400.0;

}  // namespace zoomix
