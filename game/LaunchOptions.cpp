/*
 * Turns the command line into a LaunchOptions in two passes. CLI11 first splits the arguments,
 * writing flags, paths and names straight into the options and holding numbers back as text. The
 * second pass then converts those numbers and checks the values that were given, using the small
 * helpers above ParseLaunchOptions. A helper that refuses a value throws BadValue through Fail, so
 * the first bad value ends the pass and its message becomes the result with exit code 2.
 */
#include "game/LaunchOptions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/backend/BackendAddress.h"

namespace zoomix {
namespace {

// A bad value: the message names the option and what it wants.
struct BadValue {
  std::string message;
};

// Never returns, and the callers rely on that: they carry on after the call as if the value were
// good. A frame count of 0 gives: --frames: wants a whole number of frames above 0, got "0".
void Fail(const std::string& option, const std::string& wanted, const std::string& given) {
  throw BadValue{option + ": " + wanted + ", got \"" + given + "\""};
}

double ParseNumber(const std::string& option, const std::string& text, const std::string& wanted) {
  std::size_t used = 0;
  double value = 0.0;
  try {
    // std::stod throws when no number can be read or the number is out of range; the handler turns
    // both into a BadValue, the only type the second pass catches.
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    Fail(option, wanted, text);
  }
  // std::stod stops at the first character it can't use, so "12abc" gives 12 with used at 2 of 5
  // and is refused here. It also accepts "inf" and "nan", which the finite test keeps out.
  if (used != text.size() || !std::isfinite(value)) Fail(option, wanted, text);
  return value;
}

// Reads plain decimal digits only, so a sign, a space or a decimal point is refused. The caller's
// max is inclusive and must be at least 9, or max - digit would wrap.
std::uint64_t ParseUnsigned(const std::string& option, const std::string& text, std::uint64_t max,
                            const std::string& wanted) {
  if (text.empty() || text.size() > 20) Fail(option, wanted, text);
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') Fail(option, wanted, text);
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value never passes max or wraps. With max 4294967295 and value
    // 429496729, a next digit of 5 gives the limit 429496729 and passes, while 6 gives 429496728
    // and fails.
    if (value > (max - digit) / 10) Fail(option, wanted, text);
    value = value * 10 + digit;
  }
  return value;
}

bool EndsWithPng(const std::string& path) {
  // Five characters is the shortest name with something before the extension: "a.png" passes,
  // ".png" alone does not.
  if (path.size() < 5) return false;
  std::string tail = path.substr(path.size() - 4);
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // bytes of a non-ASCII path can be.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

bool IsLanguageCode(const std::string& code) {
  // "en", "vi", "zh-CN", "pt_BR": letters with one optional region part.
  if (code.size() < 2 || code.size() > 10) return false;
  bool separatorSeen = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (std::isalpha(static_cast<unsigned char>(c))) continue;
    // The separator needs two letters before it and at least one character after it, so "pt-BR"
    // passes while "p-BR", "pt-" and a second separator fail.
    if ((c == '-' || c == '_') && !separatorSeen && i >= 2 && i + 1 < code.size()) {
      separatorSeen = true;
      continue;
    }
    return false;
  }
  return true;
}

// Account names as the cloud server takes them (upper case is folded there).
bool IsAccountName(const std::string& name) {
  if (name.size() < 3 || name.size() > 32) return false;
  for (const char c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  }
  return true;
}

void CheckFile(const std::string& option, const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a failed file query return false instead of throwing, so it ends
  // as the same refusal as a missing file.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) Fail(option, "file does not exist", path);
}

// With mustExist false a path where nothing exists yet is accepted, but one that names something
// other than a folder is still refused.
void CheckFolder(const std::string& option, const std::string& path, bool mustExist) {
  if (path.empty()) Fail(option, "wants a folder", path);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) Fail(option, "is not a folder", path);
  } else if (mustExist) {
    Fail(option, "folder does not exist", path);
  }
}

}  // namespace

LaunchParseResult ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchParseResult result;
  LaunchOptions& o = result.options;

  CLI::App app{"Zoomix, an idle merge zoo", "zoomix"};
  // Kept as text so that a malformed number is reported in this file's own wording, with the text
  // as typed.
  std::string seconds, frames, seed, clockOffset;
  app.add_option("--data-dir", o.dataDir, "folder of the save files and preferences");
  app.add_option("--content", o.contentDir, "folder of the content tables");
  app.add_flag("--headless", o.headless, "run without a window or sound");
  app.add_flag("--autoplay", o.autoplay, "a scripted player plays the game, printing its milestones");
  app.add_flag("--skip-splash", o.skipSplash, "start in the gameplay scene: no splash, loading scene or intro story");
  app.add_flag("--skip-tutorial", o.skipTutorial, "a new game starts with the six lessons finished (a returning player, a test)");
  auto* secondsOpt = app.add_option("--seconds", seconds, "quit after this many seconds of game time");
  auto* framesOpt = app.add_option("--frames", frames, "quit after this many frames");
  app.add_option("--screenshot", o.screenshotPath, "write the last frame to this PNG file");
  auto* seedOpt = app.add_option("--seed", seed, "seed of the random generator");
  auto* offsetOpt = app.add_option("--clock-offset", clockOffset, "shift the wall clock by seconds");
  app.add_option("--lang", o.lang, "language code of the texts");
  app.add_option("--backend", o.backendUrl, "address of the cloud server (default http://127.0.0.1:8460)");
  app.add_option("--backend-ca", o.backendCaFile, "certificate authority file for an https cloud server");
  app.add_option("--account", o.account, "sign in to the cloud save as NAME (password in ZOOMIX_PASSWORD)");
  // The folder is optional: a bare --check-content still counts as given and leaves
  // checkContentDir empty.
  auto* checkOpt = app.add_option("--check-content", o.checkContentDir, "check the content tables and exit")
                       ->expected(0, 1);
#ifdef ZOOMIX_DEV_TOOLS
  app.add_option("--run-script", o.runScriptPath, "run a Lua script against the saved record and exit");
#endif

  // CLI11 wants mutable argv in some versions; copy the pointers.
  std::vector<const char*> args(argv, argv + argc);
  try {
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
    // would end with exit code 2.
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::CallForHelp&) {
    result.exitCode = 0;
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    std::string what = e.what();
    // Line breaks become spaces to keep the promise of a one-line message.
    for (char& c : what) {
      if (c == '\n') c = ' ';
    }
    result.message = "zoomix: " + what;
    return result;
  }

  try {
    // Converted only when given, so an absent option keeps the default 0, which means no limit.
    // That is also why an explicit 0 is refused, here and for --frames.
    if (*secondsOpt) {
      o.seconds = ParseNumber("--seconds", seconds, "wants a number of seconds above 0");
      if (o.seconds <= 0.0) Fail("--seconds", "wants a number of seconds above 0", seconds);
    }
    if (*framesOpt) {
      // The maximum is that of the signed type, so the cast can't turn a huge count negative.
      o.frames = static_cast<std::int64_t>(ParseUnsigned(
          "--frames", frames, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()),
          "wants a whole number of frames above 0"));
      if (o.frames == 0) Fail("--frames", "wants a whole number of frames above 0", frames);
    }
    if (*seedOpt) {
      o.seed = static_cast<std::uint32_t>(
          ParseUnsigned("--seed", seed, std::numeric_limits<std::uint32_t>::max(), "wants a whole number from 0 to 4294967295"));
    }
    if (*offsetOpt) {
      // These bounds spell out kMaxClockOffsetSeconds (100 × 365.25 × 86400 = 3155760000) and must
      // change with it; both ends are accepted.
      const std::string wanted = "wants seconds between -3155760000 and 3155760000";
      o.clockOffsetSeconds = ParseNumber("--clock-offset", clockOffset, wanted);
      if (std::fabs(o.clockOffsetSeconds) > kMaxClockOffsetSeconds) Fail("--clock-offset", wanted, clockOffset);
    }
    // Asks whether the option was given rather than whether the path is empty, so an explicit
    // empty name is refused instead of meaning no screenshot.
    if (app.count("--screenshot") && !EndsWithPng(o.screenshotPath)) {
      Fail("--screenshot", "wants a file name ending in .png", o.screenshotPath);
    }
    if (app.count("--lang") && !IsLanguageCode(o.lang)) Fail("--lang", "wants a language code such as en or pt-BR", o.lang);
    if (app.count("--backend")) {
      std::string why;
      if (!BackendAddress::Parse(o.backendUrl, why)) Fail("--backend", why, o.backendUrl);
    }
    if (app.count("--backend-ca")) CheckFile("--backend-ca", o.backendCaFile);
    if (app.count("--account")) {
      if (!IsAccountName(o.account)) Fail("--account", "wants 3 to 32 of a-z, 0-9, '.', '_', '-'", o.account);
      // Only the password's presence is checked, unset and empty alike being refused; it is not
      // copied into the options, and the message quotes the account name.
      const char* password = std::getenv("ZOOMIX_PASSWORD");
      if (!password || !*password) {
        Fail("--account", "wants the password in the environment variable ZOOMIX_PASSWORD", o.account);
      }
    }
    if (app.count("--data-dir")) CheckFolder("--data-dir", o.dataDir, false);
    if (app.count("--content")) CheckFolder("--content", o.contentDir, true);
    if (*checkOpt) {
      o.checkContent = true;
      if (!o.checkContentDir.empty()) CheckFolder("--check-content", o.checkContentDir, true);
    }
#ifdef ZOOMIX_DEV_TOOLS
    // The option exists only in developer builds (CLI11 refuses it in a release build).
    if (app.count("--run-script") > 0) {
      std::error_code ec;
      if (o.runScriptPath.empty() || !std::filesystem::is_regular_file(o.runScriptPath, ec)) {
        Fail("--run-script", "wants an existing script file", o.runScriptPath);
      }
    }
#endif
  } catch (const BadValue& bad) {
    result.exitCode = 2;
    result.message = "zoomix: " + bad.message;
    return result;
  }
  // Set last, so every earlier return leaves run false, even though options may already be partly
  // filled.
  result.run = true;
  return result;
}

}  // namespace zoomix
