// The command line of zoomix-cloud:
//   zoomix-cloud serve [--listen ADDR:PORT] [--db sqlite:FILE | postgresql://...] [--data-dir DIR]
//                      [--tls-cert FILE --tls-key FILE]
//   zoomix-cloud accounts add NAME          (password on standard input)
//   zoomix-cloud codes add CODE --payouts FILE.json [--expires DATE] [--uses N]
//   zoomix-cloud codes list
//   zoomix-cloud saves list NAME
//   zoomix-cloud saves restore NAME VERSION
//   zoomix-cloud events summary
// --db and --data-dir work with every command. Every bad value is one line and exit code 2.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zoomix::cloud {

enum class CloudCommand { Serve, AccountsAdd, CodesAdd, CodesList, SavesList, SavesRestore, EventsSummary };

struct CloudOptions {
  CloudCommand command = CloudCommand::Serve;
  std::string db;        // checked "sqlite:FILE" or "postgresql://..."; the default SQLite file filled in
  std::string dataDir;   // the server's data folder
  std::string listenHost = "127.0.0.1";
  int listenPort = 8460;
  std::string tlsCert, tlsKey;  // both or neither
  std::string name;             // accounts add, saves
  std::string code;             // codes add, normalized
  std::string payouts;          // codes add: the checked payout list
  std::optional<std::int64_t> expiresAt;
  std::optional<std::int64_t> uses;
  std::int64_t version = 0;  // saves restore
};

struct CloudParseResult {
  bool run = false;
  int exitCode = 0;
  std::string message;  // help text, or the one-line error
  CloudOptions options;
};

// `now` (Unix seconds) tells a past --expires date.
CloudParseResult ParseCloudCommandLine(int argc, const char* const* argv, std::int64_t now);

}  // namespace zoomix::cloud
