// SqlStore: the Store over a SqlDatabase, one set of statements for SQLite and PostgreSQL.
// OpenStore picks the database from the --db value.
#pragma once
#include <memory>
#include <string>

#include "server/SqlDatabase.h"
#include "server/Store.h"

namespace zoomix::cloud {

std::unique_ptr<Store> MakeSqlStore(std::unique_ptr<SqlDatabase> database);

// "sqlite:FILE" or "postgresql://..." (also "postgres://"); the store is migrated before it is
// returned. Throws SqlError when the database cannot be opened or is newer than this server.
// `connections` sizes the PostgreSQL pool.
std::unique_ptr<Store> OpenStore(const std::string& db, int connections = 8);

// The --db value with any password in it replaced by "***", for messages.
std::string RedactDbUrl(const std::string& db);

}  // namespace zoomix::cloud
