// The PostgreSQL side of SqlDatabase: a fixed pool of libpq connections. Each connection prepares
// a statement the first time it runs it; a connection found broken is reset before its next use.
#include <libpq-fe.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "server/SqlDatabase.h"

namespace zoomix::cloud {
namespace {

std::string ErrorText(PGconn* connection) {
  std::string text = PQerrorMessage(connection);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

class PostgresConnection final : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& url) {
    connection_ = PQconnectdb(url.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string why = ErrorText(connection_);
      PQfinish(connection_);
      throw SqlError("cannot connect to PostgreSQL: " + why);
    }
    SetUpSession();
  }
  ~PostgresConnection() override { PQfinish(connection_); }

  SqlDialect Dialect() const override { return SqlDialect::Postgres; }
  void Begin() override { Exec("BEGIN"); }

  // A broken connection (server restarted) is reset once; its prepared statements are gone.
  void EnsureConnected() {
    if (PQstatus(connection_) == CONNECTION_OK) return;
    PQreset(connection_);
    statements_.clear();
    if (PQstatus(connection_) != CONNECTION_OK) throw SqlError("PostgreSQL connection lost: " + ErrorText(connection_));
    SetUpSession();
  }

  SqlResult Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) override {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const SqlValue& p : params) values.push_back(p ? p->c_str() : nullptr);
    PGresult* res = nullptr;
    if (params.empty()) {
      res = PQexec(connection_, sql.c_str());
    } else {
      const std::string& name = Prepare(sql, static_cast<int>(params.size()));
      res = PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    }
    const ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const std::string why = res ? PQresultErrorMessage(res) : ErrorText(connection_);
      const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
      const std::string sqlState = state ? state : "";
      PQclear(res);
      throw SqlError("PostgreSQL: " + why, sqlState);
    }
    SqlResult result;
    const int rows = PQntuples(res);
    const int columns = PQnfields(res);
    result.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      SqlRow row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(res, r, c)) {
          row.emplace_back(std::nullopt);
        } else {
          row.emplace_back(std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
        }
      }
      result.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(res);
    result.changed = (changed && *changed) ? std::stoll(changed) : 0;
    PQclear(res);
    return result;
  }

 private:
  // Settings of the session, made again after a reset.
  // Bitmap scans off: a save prunes the user's copies older than the kept ones, a range of the
  // versions key. Rows deleted by earlier saves stay in that range until vacuum removes them,
  // and a bitmap scan reads every one of them from the table at every save (measured: 7 ms per
  // save after a thousand saves of one user). A plain index scan marks them dead in the index
  // the first time and skips them afterwards. Every statement of this store is a look-up or a
  // short range on a key, which a plain index scan serves as well.
  void SetUpSession() {
    Exec("SET client_min_messages TO WARNING");
    Exec("SET enable_bitmapscan TO off");
  }

  const std::string& Prepare(const std::string& sql, int paramCount) {
    const auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    const std::string name = "s" + std::to_string(statements_.size() + 1);
    PGresult* res = PQprepare(connection_, name.c_str(), sql.c_str(), paramCount, nullptr);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    const std::string why = ok ? "" : PQresultErrorMessage(res);
    PQclear(res);
    if (!ok) throw SqlError("PostgreSQL: " + why + " in: " + sql);
    return statements_.emplace(sql, name).first->second;
  }

  PGconn* connection_ = nullptr;
  std::map<std::string, std::string> statements_;
};

class PostgresDatabase final : public SqlDatabase {
 public:
  PostgresDatabase(const std::string& url, int connections) {
    for (int i = 0; i < connections; ++i) {
      all_.push_back(std::make_unique<PostgresConnection>(url));
      free_.push_back(all_.back().get());
    }
  }

  SqlDialect Dialect() const override { return SqlDialect::Postgres; }

  Lease Acquire() override {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !free_.empty(); });
    PostgresConnection* connection = free_.back();
    free_.pop_back();
    lock.unlock();
    Lease lease(*this, connection);
    connection->EnsureConnected();
    return lease;
  }

 protected:
  void Release(SqlConnection* connection) override {
    {
      std::lock_guard lock(mutex_);
      free_.push_back(static_cast<PostgresConnection*>(connection));
    }
    available_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<PostgresConnection>> all_;
  std::vector<PostgresConnection*> free_;
};

}  // namespace

std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& url, int connections) {
  return std::make_unique<PostgresDatabase>(url, connections);
}

}  // namespace zoomix::cloud
