// The SQLite side of SqlDatabase: one writing connection shared under a mutex, and a few reader
// connections beside it. SQLite lets one writer in at a time anyway, and a single writer with
// cached prepared statements is faster than several connections waiting on the file lock with
// sleeps. In WAL mode readers neither wait for the writer nor hold it up, so look-ups (a session
// token, a cloud copy) go on while a save commits.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "server/SqlDatabase.h"
#include "server/SqliteCheckpointer.h"

namespace zoomix::cloud {
namespace {

// $1 becomes ?1: SQLite numbers its parameters that way.
std::string ToSqlitePlaceholders(const std::string& sql) {
  std::string out = sql;
  for (char& c : out) {
    if (c == '$') c = '?';
  }
  return out;
}

enum class SqliteRole { Writer, Reader };

class SqliteConnection final : public SqlConnection {
 public:
  SqliteConnection(const std::string& path, SqliteRole role) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      db_ = nullptr;
      throw SqlError("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);  // an operator command may hold the file for a moment
    if (role == SqliteRole::Reader) {
      Exec("PRAGMA query_only=ON");  // a write through a reader would bypass the writer's order
      return;
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
  }
  ~SqliteConnection() override {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
  void Begin() override { Exec("BEGIN IMMEDIATE"); }
  sqlite3* Handle() const { return db_; }

  SqlResult Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) override {
    sqlite3_stmt* statement = Prepare(sql);
    // Parameters are bound in place (not copied: a cloud copy is kilobytes), so the statement lets
    // go of them before this returns, also when it throws.
    struct Unbind {
      sqlite3_stmt* statement;
      ~Unbind() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
      }
    } unbind{statement};
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      const int rc = params[i] ? sqlite3_bind_text(statement, index, params[i]->data(),
                                                   static_cast<int>(params[i]->size()), SQLITE_STATIC)
                               : sqlite3_bind_null(statement, index);
      if (rc != SQLITE_OK) throw SqlError(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
    }
    SqlResult result;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
      SqlRow row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        }
      }
      result.rows.push_back(std::move(row));
    }
    result.changed = sqlite3_changes(db_);
    return result;
  }

 private:
  sqlite3_stmt* Prepare(const std::string& sql) {
    const auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    const std::string text = ToSqlitePlaceholders(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
      throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_) + " in: " + sql);
    }
    statements_.emplace(sql, statement);
    return statement;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// Reader connections opened at the start, and at most: when every reader is busy one more is
// opened (a look-up never waits behind another while the server has threads to spare).
constexpr int kReaders = 8;
constexpr std::size_t kMaxReaders = 64;
// Pages in the log before it is copied back: SQLite's own default.
constexpr int kCheckpointFrames = 1000;

class SqliteDatabase final : public SqlDatabase {
 public:
  // The writer opens (and so creates and switches to WAL) before any reader.
  explicit SqliteDatabase(const std::string& path)
      : path_(path), writer_(path, SqliteRole::Writer), checkpointer_(path, kCheckpointFrames, writerMutex_) {
    checkpointer_.Watch(writer_.Handle());
    for (int i = 0; i < kReaders; ++i) {
      readers_.push_back(std::make_unique<SqliteConnection>(path, SqliteRole::Reader));
      freeReaders_.push_back(readers_.back().get());
    }
  }
  SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

  Lease Acquire() override {
    writerMutex_.lock();
    return Lease(*this, &writer_);
  }

  Lease AcquireReader() override {
    std::unique_lock lock(readerMutex_);
    if (freeReaders_.empty() && readers_.size() < kMaxReaders) {
      readers_.push_back(std::make_unique<SqliteConnection>(path_, SqliteRole::Reader));
      return Lease(*this, readers_.back().get());
    }
    readerFree_.wait(lock, [this] { return !freeReaders_.empty(); });
    SqliteConnection* reader = freeReaders_.back();
    freeReaders_.pop_back();
    return Lease(*this, reader);
  }

 protected:
  void Release(SqlConnection* connection) override {
    if (connection == &writer_) {
      writerMutex_.unlock();
      return;
    }
    {
      std::lock_guard lock(readerMutex_);
      freeReaders_.push_back(static_cast<SqliteConnection*>(connection));
    }
    readerFree_.notify_one();
  }

 private:
  std::string path_;
  std::mutex writerMutex_;
  SqliteConnection writer_;
  SqliteCheckpointer checkpointer_;  // after writer_: it stops before the writer closes
  std::mutex readerMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<SqliteConnection>> readers_;
  std::vector<SqliteConnection*> freeReaders_;
};

// Set before SQLite starts (a no-op once it has):
// - SQLite counts the memory it uses under one process-wide mutex, taken at every allocation of
//   every connection; with a writer and readers on several threads that mutex is contended and
//   the counts are never read here.
// - A statement inside a transaction that may change several rows keeps the pages it changes in
//   a statement journal. Held in memory up to a limit, that journal is one block of the limit's
//   size (64 KiB), allocated and freed by every such statement of a save; freeing a block that
//   large makes the C allocator hand the top of its heap back to the system and take it again at
//   the next save, and every hand-back interrupts all the threads of the server to flush their
//   address caches. With no limit the journal grows in small pieces; the statements of this
//   store change a few pages each, so it stays small.
void ConfigureSqliteOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
  });
}

}  // namespace

std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& path) {
  ConfigureSqliteOnce();
  return std::make_unique<SqliteDatabase>(path);
}

}  // namespace zoomix::cloud
