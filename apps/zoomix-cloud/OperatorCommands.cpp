// The operator commands: accounts, redeem codes, cloud copies and the analytics summary, on the
// same store the server uses (they may run while it serves).
#include <termios.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "apps/zoomix-cloud/CloudCommands.h"
#include "game/record/Player.h"
#include "server/Identity.h"
#include "server/RedeemCodes.h"
#include "server/Requests.h"

namespace zoomix::cloud {
namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// One line of standard input, without echo when it is a terminal.
std::string ReadPassword() {
  // Piped input gets no prompt. At a terminal the prompt goes to standard error, apart from the
  // command's results on standard output.
  const bool terminal = isatty(STDIN_FILENO) == 1;
  termios saved{};
  if (terminal) {
    std::fprintf(stderr, "password: ");
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    // Clears ECHO alone, so the terminal still delivers whole lines and backspace keeps working
    // while typing.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  // End of input leaves the line empty, and RunAccountsAdd passes that to ParseCredentials like
  // any other password.
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fprintf(stderr, "\n");
  }
  // getline removes only the '\n'; input with CRLF line ends would otherwise make '\r' part of the
  // password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Prints the refusal itself, so callers only return 1 on an empty result.
std::optional<std::string> UserOf(const CloudOptions& o, Store& store) {
  std::optional<std::string> user = store.FindUserIdByAccountName(o.name);
  if (!user) {
    std::fprintf(stderr, "zoomix-cloud: %s has no cloud copies (no such account, or it never connected)\n",
                 o.name.c_str());
  }
  return user;
}

}  // namespace

int RunAccountsAdd(const CloudOptions& o, Store& store) {
  const std::string password = ReadPassword();
  Credentials credentials;
  try {
    // The name was already checked on the command line; here it is read again with the real
    // password. A refusal is a bad value, hence exit code 2 and not 1.
    credentials = ParseCredentials(nlohmann::json{{"name", o.name}, {"password", password}}.dump());
  } catch (const BadRequest& bad) {
    std::fprintf(stderr, "zoomix-cloud: %s (standard input) %s\n", bad.Field().c_str(), bad.Message().c_str());
    return 2;
  }
  // RunServe also starts from the default ServerSettings and sets only the log, so accounts are
  // registered under the settings the server runs with.
  ServerSettings settings;
  Identity identity(store, settings);
  if (!identity.Register(credentials)) {
    std::fprintf(stderr, "zoomix-cloud: the account %s exists\n", credentials.name.c_str());
    return 1;
  }
  std::printf("added account %s\n", credentials.name.c_str());
  return 0;
}

int RunCodesAdd(const CloudOptions& o, Store& store) {
  // A new code starts with 0 redemptions, the number that codes list shows before the slash.
  CodeRow row{o.code, o.payouts, o.expiresAt, o.uses, 0, Now()};
  if (!store.AddCode(row)) {
    std::fprintf(stderr, "zoomix-cloud: the code %s exists\n", o.code.c_str());
    return 1;
  }
  std::printf("added code %s\n", o.code.c_str());
  return 0;
}

int RunCodesList(Store& store) {
  std::printf("%-20s %-12s %-21s %s\n", "CODE", "USED", "EXPIRES", "PAYOUTS");
  for (const CodeRow& c : store.ListCodes()) {
    // 3 redemptions out of 10 print as "3/10", and without a limit as "3/-".
    const std::string used = std::to_string(c.used) + "/" + (c.maxUses ? std::to_string(*c.maxUses) : "-");
    const std::string expires = c.expiresAt ? FormatUtc(*c.expiresAt) : "never";
    std::printf("%-20s %-12s %-21s %s\n", c.code.c_str(), used.c_str(), expires.c_str(), c.payouts.c_str());
  }
  return 0;
}

int RunSavesList(const CloudOptions& o, Store& store) {
  const std::optional<std::string> user = UserOf(o, store);
  if (!user) return 1;
  std::printf("%-8s %-21s %-12s %-10s %s\n", "VERSION", "SAVED", "LASTSYNC", "PLAYTIME", "BYTES");
  for (const SaveRow& s : store.ListSaves(*user)) {
    // With exceptions off, text that is not JSON gives a discarded value that is no object. The
    // row is still listed, with "?" for both fields, so its version can still be given to saves
    // restore.
    const nlohmann::json record = nlohmann::json::parse(s.data, nullptr, false);
    std::string playtime = "?";
    std::string lastsync = "?";
    if (record.is_object()) {
      std::string error;
      // The player is JSON text held as a string inside the record, so it needs a parse of its
      // own.
      if (auto player = Player::TryParsePlayer(record.value("player", ""), error, "player")) {
        playtime = std::to_string(player->Playtime) + "s";
      }
      if (record.contains("lastsync")) lastsync = record["lastsync"].dump();
    }
    // int64_t is a plain long on some platforms, so the cast is what makes %lld correct.
    std::printf("%-8lld %-21s %-12s %-10s %zu\n", static_cast<long long>(s.version), FormatUtc(s.savedAt).c_str(),
                lastsync.c_str(), playtime.c_str(), s.data.size());
  }
  return 0;
}

int RunSavesRestore(const CloudOptions& o, Store& store) {
  const std::optional<std::string> user = UserOf(o, store);
  if (!user) return 1;
  const ServerSettings settings;
  // The restored copy gets a new version number, which is printed beside the old one. An empty
  // result means that the version is not kept for this user.
  const std::optional<std::int64_t> version = store.RestoreSave(*user, o.version, Now(), settings.keepSaves);
  if (!version) {
    std::fprintf(stderr, "zoomix-cloud: %s has no kept version %lld (see saves list)\n", o.name.c_str(),
                 static_cast<long long>(o.version));
    return 1;
  }
  std::printf("restored version %lld of %s as version %lld\n", static_cast<long long>(o.version), o.name.c_str(),
              static_cast<long long>(*version));
  return 0;
}

int RunEventsSummary(Store& store) {
  std::int64_t total = 0;
  // With no events the loop prints nothing and the total line shows 0.
  for (const auto& [name, count] : store.EventCounts()) {
    std::printf("%-24s %lld\n", name.c_str(), static_cast<long long>(count));
    total += count;
  }
  std::printf("%-24s %lld\n", "total", static_cast<long long>(total));
  return 0;
}

}  // namespace zoomix::cloud
