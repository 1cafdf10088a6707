/*
 * Turns argv into a CloudParseResult in two passes. CLI11 first matches the commands and options,
 * taking numbers, addresses and dates as plain strings. The helpers then check those strings, and
 * defaults are filled in for what was left out. A value they refuse is thrown as BadOption, which
 * ParseCloudCommandLine turns into a message and exit code 2; result.run becomes true only after
 * the last check. Files named by options are looked at or read here, but nothing is written.
 */
#include "apps/zoomix-cloud/CloudCommandLine.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "server/RedeemCodes.h"
#include "server/Requests.h"

namespace zoomix::cloud {
namespace {

// Not a std::exception: the catch at the end of ParseCloudCommandLine takes it by this type and
// puts the program name in front of the message.
struct BadOption {
  std::string message;
};

// A port of 0 gives: --listen wants a whole number from 1 to 65535 (got "0"). Being [[noreturn]],
// it can end a function such as CheckName that has no value to return.
[[noreturn]] void Fail(const std::string& option, const std::string& what, const std::string& value) {
  throw BadOption{option + " " + what + " (got \"" + value + "\")"};
}

std::int64_t ParseWhole(const std::string& option, const std::string& text, std::int64_t min, std::int64_t max) {
  const std::string wanted = "wants a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (text.empty() || text.size() > 19) Fail(option, wanted, text);
  // std::stoll alone would accept a sign, leading spaces or trailing text, so "+5" and "5x" are
  // refused here.
  for (const char c : text) {
    if (c < '0' || c > '9') Fail(option, wanted, text);
  }
  const std::int64_t value = std::stoll(text);
  if (value < min || value > max) Fail(option, wanted, text);
  return value;
}

void ParseListen(const std::string& text, CloudOptions& o) {
  // The last colon splits, so an IPv6 address keeps its own: "[::1]:8460" gives host "[::1]" and
  // port "8460", and dropping the brackets leaves "::1". A colon in first place means an empty
  // host and is refused.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) Fail("--listen", "wants ADDR:PORT, for example 127.0.0.1:8460", text);
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  for (const char c : host) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '/') Fail("--listen", "wants ADDR:PORT, for example 127.0.0.1:8460", text);
  }
  o.listenHost = host;
  o.listenPort = static_cast<int>(ParseWhole("--listen", text.substr(colon + 1), 1, 65535));
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset. With neither variable set the folder is relative to the
  // working directory: "./.local/share/zoomix-cloud".
  if (xdg && *xdg) return std::string(xdg) + "/zoomix-cloud";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/zoomix-cloud";
}

void CheckDb(const std::string& db) {
  if (db.rfind("sqlite:", 0) == 0) {
    if (db.size() == 7) Fail("--db", "wants sqlite:FILE with a file name", db);
    return;
  }
  if ((db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)) return;
  Fail("--db", "wants sqlite:FILE or postgresql://...", db);
}

void CheckFile(const std::string& option, const std::string& path) {
  // With an error_code a filesystem error reads as "not a file"; the throwing form would raise
  // filesystem_error, which the BadOption handler does not catch.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) Fail(option, "wants an existing file", path);
}

std::string ReadFile(const std::string& option, const std::string& path) {
  CheckFile(option, path);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that cannot be opened leaves the stream failed but not at its end, and is refused here.
  // An empty file passes as an empty string, because the failed insertion marks text and not in.
  if (!in.good() && !in.eof()) Fail(option, "cannot be read", path);
  return text.str();
}

std::string CheckName(const std::string& name) {
  // The sign-in's own rules, so an operator cannot make an account the game cannot sign in to.
  try {
    // ParseCredentials reads a name and a password together, so a fixed password goes along. It
    // has to satisfy the password rules itself, or every name would be refused.
    return ParseCredentials(nlohmann::json{{"name", name}, {"password", "xxxxxxxx"}}.dump()).name;
  } catch (const BadRequest& bad) {
    Fail("NAME", bad.Message(), name);
  }
}

}  // namespace

CloudParseResult ParseCloudCommandLine(int argc, const char* const* argv, std::int64_t now) {
  CloudParseResult result;
  CloudOptions& o = result.options;
  CLI::App app{"zoomix-cloud: the Zoomix cloud server and its operator commands", "zoomix-cloud"};
  // Hands an option that a subcommand does not know up to its parent, so --db may also follow the
  // command. Subcommands copy this setting when they are created, so it comes before the
  // add_subcommand calls.
  app.fallthrough();
  app.require_subcommand(1);
  std::string db, dataDir, listen, version, expires, uses, payoutsFile, code;
  app.add_option("--db", db, "sqlite:FILE or postgresql://... (default: SQLite in the data folder)");
  app.add_option("--data-dir", dataDir, "the server's data folder (default $XDG_DATA_HOME/zoomix-cloud)");

  auto* serve = app.add_subcommand("serve", "serve the cloud API");
  serve->add_option("--listen", listen, "ADDR:PORT to listen on (default 127.0.0.1:8460)");
  serve->add_option("--tls-cert", o.tlsCert, "certificate file (PEM) for HTTPS");
  serve->add_option("--tls-key", o.tlsKey, "private key file (PEM) for HTTPS");

  auto* accounts = app.add_subcommand("accounts", "sign-in accounts");
  accounts->require_subcommand(1);
  auto* accountsAdd = accounts->add_subcommand("add", "add an account; the password is read from standard input");
  accountsAdd->add_option("NAME", o.name, "account name")->required();

  auto* codes = app.add_subcommand("codes", "redeem codes");
  codes->require_subcommand(1);
  auto* codesAdd = codes->add_subcommand("add", "add a redeem code");
  codesAdd->add_option("CODE", code, "the code")->required();
  codesAdd->add_option("--payouts", payoutsFile, "JSON file with the list of payouts")->required();
  auto* expiresOpt = codesAdd->add_option("--expires", expires, "expiry: YYYY-MM-DD (start of the day, UTC) or YYYY-MM-DDTHH:MM:SSZ");
  auto* usesOpt = codesAdd->add_option("--uses", uses, "how many redemptions in all (default: no limit)");
  auto* codesList = codes->add_subcommand("list", "list the redeem codes");

  auto* saves = app.add_subcommand("saves", "cloud copies of a player");
  saves->require_subcommand(1);
  auto* savesList = saves->add_subcommand("list", "list the kept cloud copies of an account");
  savesList->add_option("NAME", o.name, "account name")->required();
  auto* savesRestore = saves->add_subcommand("restore", "make a kept copy the newest one");
  savesRestore->add_option("NAME", o.name, "account name")->required();
  savesRestore->add_option("VERSION", version, "version from saves list")->required();

  auto* events = app.add_subcommand("events", "analytics events");
  events->require_subcommand(1);
  auto* eventsSummary = events->add_subcommand("summary", "count the events per name");

  std::vector<const char*> args(argv, argv + argc);
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first. exitCode stays 0 while
    // run stays false, which makes main print the help to standard output.
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    for (char& c : what) {
      if (c == '\n') c = ' ';
    }
    result.exitCode = 2;
    result.message = "zoomix-cloud: " + what;
    // A mistyped command reads better named than as "a subcommand is required".
    for (int i = 1; i < argc; ++i) {
      // Looks for the first word that is neither an option nor its value: in "--db sqlite:a.db
      // serv" two words are skipped and "serv" is named, while "--db=sqlite:a.db" takes up one
      // word. If that word is a known command, CLI11's message stays.
      const std::string word = argv[i];
      if (word.rfind("-", 0) == 0) {
        if (word.find('=') == std::string::npos) ++i;  // skip the option's value
        continue;
      }
      // Has to match the subcommands added to app, or a valid command would be called unknown when
      // its arguments fail to parse.
      static const char* kCommands[] = {"serve", "accounts", "codes", "saves", "events"};
      if (std::find(std::begin(kCommands), std::end(kCommands), word) == std::end(kCommands)) {
        result.message = "zoomix-cloud: unknown command \"" + word + "\" (serve, accounts, codes, saves, events)";
      }
      break;
    }
    return result;
  }

  try {
    if (*serve) o.command = CloudCommand::Serve;
    if (*accountsAdd) o.command = CloudCommand::AccountsAdd;
    if (*codesAdd) o.command = CloudCommand::CodesAdd;
    if (*codesList) o.command = CloudCommand::CodesList;
    if (*savesList) o.command = CloudCommand::SavesList;
    if (*savesRestore) o.command = CloudCommand::SavesRestore;
    if (*eventsSummary) o.command = CloudCommand::EventsSummary;

    // count tells an option given as empty, which is refused, from one left out, which gets the
    // default. A folder that does not exist yet is accepted.
    if (app.count("--data-dir")) {
      if (dataDir.empty()) Fail("--data-dir", "wants a folder", dataDir);
      std::error_code ec;
      if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
        Fail("--data-dir", "is not a folder", dataDir);
      }
      o.dataDir = dataDir;
    } else {
      o.dataDir = DefaultDataDir();
    }
    if (app.count("--db")) {
      CheckDb(db);
      o.db = db;
    } else {
      // Needs o.dataDir settled above: --data-dir /srv/z gives "sqlite:/srv/z/cloud.sqlite".
      o.db = "sqlite:" + (std::filesystem::path(o.dataDir) / "cloud.sqlite").string();
    }
    if (serve->count("--listen")) ParseListen(listen, o);
    if (serve->count("--tls-cert") != serve->count("--tls-key")) {
      throw BadOption{"--tls-cert and --tls-key go together"};
    }
    if (serve->count("--tls-cert")) {
      CheckFile("--tls-cert", o.tlsCert);
      CheckFile("--tls-key", o.tlsKey);
    }
    if (*accountsAdd || *savesList || *savesRestore) o.name = CheckName(o.name);
    if (*savesRestore) o.version = ParseWhole("VERSION", version, 1, std::numeric_limits<std::int64_t>::max());
    if (*codesAdd) {
      // A BadValue is turned into a BadOption on the spot, since the outer handler catches nothing
      // else.
      try {
        o.code = NormalizeCode(code);
      } catch (const BadValue& bad) {
        Fail("CODE", bad.what(), code);
      }
      const std::string text = ReadFile("--payouts", payoutsFile);
      try {
        o.payouts = CheckPayouts(text);
      } catch (const BadValue& bad) {
        throw BadOption{"--payouts " + payoutsFile + ": " + bad.what()};
      }
      if (*expiresOpt) {
        try {
          o.expiresAt = ParseExpiry(expires);
        } catch (const BadValue& bad) {
          Fail("--expires", bad.what(), expires);
        }
        // A date without a time means 00:00 UTC, so today's UTC date is refused, as is an expiry
        // equal to now.
        if (*o.expiresAt <= now) Fail("--expires", "is in the past", expires);
      }
      // Left out, o.uses stays empty, which means no limit; 0 is refused.
      if (*usesOpt) o.uses = ParseWhole("--uses", uses, 1, std::numeric_limits<std::int64_t>::max());
    }
  } catch (const BadOption& bad) {
    result.exitCode = 2;
    result.message = "zoomix-cloud: " + bad.message;
    return result;
  }
  result.run = true;
  return result;
}

}  // namespace zoomix::cloud
