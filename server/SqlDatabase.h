// SqlDatabase: the small SQL surface the cloud store needs from SQLite and PostgreSQL alike.
// Statements are written once with $1, $2 ... placeholders; parameters and results travel as text
// (or null), so both databases run the same statements.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zoomix::cloud {

using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;

struct SqlResult {
  std::vector<SqlRow> rows;
  std::int64_t changed = 0;  // rows inserted, updated or deleted
};

// A statement the database refused, or a connection that failed; the message names the cause.
class SqlError : public std::runtime_error {
 public:
  explicit SqlError(const std::string& message, std::string sqlState = "")
      : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
  // PostgreSQL's five-character error code ("40P01": deadlock); empty when not known.
  const std::string& SqlState() const { return sqlState_; }

 private:
  std::string sqlState_;
};

enum class SqlDialect { Sqlite, Postgres };

// One connection, used by one thread at a time.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlDialect Dialect() const = 0;
  virtual SqlResult Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
  // Starts a write transaction (SQLite takes the write lock at once, so two writers never
  // deadlock on an upgrade).
  virtual void Begin() = 0;
  void Commit() { Exec("COMMIT"); }
  void Rollback() { Exec("ROLLBACK"); }
};

// Hands out connections: Lease blocks until one is free and gives it back when destroyed.
// AcquireReader is for statements that only read: SQLite hands out one of its reader connections,
// which run beside the writer (WAL) and see every committed transaction.
class SqlDatabase {
 public:
  class Lease {
   public:
    Lease(SqlDatabase& db, SqlConnection* connection) : db_(&db), connection_(connection) {}
    Lease(Lease&& other) noexcept : db_(other.db_), connection_(other.connection_) { other.connection_ = nullptr; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
      if (connection_) db_->Release(connection_);
    }
    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_; }

   private:
    SqlDatabase* db_;
    SqlConnection* connection_;
  };

  virtual ~SqlDatabase() = default;
  virtual Lease Acquire() = 0;
  virtual Lease AcquireReader() { return Acquire(); }
  virtual SqlDialect Dialect() const = 0;

 protected:
  virtual void Release(SqlConnection* connection) = 0;
};

// Opens the SQLite file (created when missing) in WAL mode.
std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& path);
// Connects `connections` times to a PostgreSQL server given by a postgresql:// address.
std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& url, int connections);

}  // namespace zoomix::cloud
