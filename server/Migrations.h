// Migrations: the schema of the cloud store as numbered steps. A database records the steps it has
// run; the server runs the missing ones in order at start and refuses a database that is newer
// than itself. Never edit a step that has shipped: add the next one.
#pragma once
#include <string>
#include <vector>

namespace zoomix::cloud {

struct Migration {
  int version;
  std::vector<std::string> statements;  // the same text runs on SQLite and PostgreSQL
};

const std::vector<Migration>& Migrations();

}  // namespace zoomix::cloud
