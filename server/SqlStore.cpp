#include "server/SqlStore.h"

#include <algorithm>

#include "server/GroupCommit.h"
#include "server/Migrations.h"

namespace zoomix::cloud {
namespace {

const char* KindText(TokenKind kind) { return kind == TokenKind::Access ? "access" : "session"; }

std::int64_t ToInt(const SqlValue& v) { return v ? std::stoll(*v) : 0; }
std::optional<std::int64_t> ToOptionalInt(const SqlValue& v) {
  if (!v) return std::nullopt;
  return std::stoll(*v);
}
SqlValue Text(std::int64_t n) { return std::to_string(n); }
SqlValue Text(const std::optional<std::int64_t>& n) {
  if (!n) return std::nullopt;
  return std::to_string(*n);
}

// Saves that wait for one SQLite commit; more wait for the next.
constexpr std::size_t kMaxSavesPerCommit = 64;

class SqlStore final : public Store {
 public:
  explicit SqlStore(std::unique_ptr<SqlDatabase> database)
      : db_(std::move(database)),
        dialect_(db_->Dialect()),
        saves_([this](const std::vector<PendingSave*>& batch) { WriteSaves(batch); }, kMaxSavesPerCommit) {}

  void Migrate() override {
    auto c = db_->Acquire();
    c->Begin();
    try {
      // Two processes starting on one PostgreSQL database take turns here.
      if (c->Dialect() == SqlDialect::Postgres) c->Exec("SELECT pg_advisory_xact_lock(72601131)");
      c->Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied_at BIGINT NOT NULL)");
      const std::int64_t current = CurrentVersion(*c);
      const int newest = Migrations().back().version;
      if (current > newest) {
        throw SqlError("the database has schema version " + std::to_string(current) + ", newer than this server's " +
                       std::to_string(newest) + ": use a newer zoomix-cloud");
      }
      for (const Migration& m : Migrations()) {
        if (m.version <= current) continue;
        for (const std::string& statement : m.statements) c->Exec(statement);
        c->Exec("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)", {Text(m.version), Text(0)});
      }
      c->Commit();
    } catch (...) {
      SafeRollback(*c);
      throw;
    }
  }

  std::int64_t SchemaVersion() override {
    auto c = db_->AcquireReader();
    return CurrentVersion(*c);
  }

  bool CreateAccount(const AccountRow& a, std::int64_t now) override {
    auto c = db_->Acquire();
    return c->Exec("INSERT INTO accounts (id, name, password_hash, created_at) VALUES ($1, $2, $3, $4)"
                   " ON CONFLICT DO NOTHING",
                   {a.id, a.name, a.passwordHash, Text(now)})
               .changed == 1;
  }

  std::optional<AccountRow> FindAccountByName(const std::string& name) override {
    auto c = db_->AcquireReader();
    const SqlResult r = c->Exec("SELECT id, name, password_hash FROM accounts WHERE name = $1", {name});
    if (r.rows.empty()) return std::nullopt;
    return AccountRow{*r.rows[0][0], *r.rows[0][1], *r.rows[0][2]};
  }

  void AddToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) override {
    auto c = db_->Acquire();
    c->Exec("INSERT INTO tokens (hash, kind, subject, expires_at) VALUES ($1, $2, $3, $4)",
            {hash, std::string(KindText(kind)), subject, Text(expiresAt)});
  }

  std::optional<std::string> FindToken(const std::string& hash, TokenKind kind, std::int64_t now) override {
    auto c = db_->AcquireReader();
    const SqlResult r = c->Exec("SELECT subject FROM tokens WHERE hash = $1 AND kind = $2 AND expires_at > $3",
                                {hash, std::string(KindText(kind)), Text(now)});
    if (r.rows.empty()) return std::nullopt;
    return r.rows[0][0];
  }

  void DeleteToken(const std::string& hash) override {
    auto c = db_->Acquire();
    c->Exec("DELETE FROM tokens WHERE hash = $1", {hash});
  }

  void DeleteExpiredTokens(std::int64_t now) override {
    auto c = db_->Acquire();
    c->Exec("DELETE FROM tokens WHERE expires_at <= $1", {Text(now)});
  }

  PlayerLink LinkPlayer(const std::string& accountId, const std::string& newUserId, std::int64_t now) override {
    auto c = db_->Acquire();
    // Two connects of one account at once: the second insert waits for the first and does nothing.
    const bool created = c->Exec("INSERT INTO players (user_id, account_id, created_at) VALUES ($1, $2, $3)"
                                 " ON CONFLICT DO NOTHING",
                                 {newUserId, accountId, Text(now)})
                             .changed == 1;
    const SqlResult r = c->Exec("SELECT user_id FROM players WHERE account_id = $1", {accountId});
    if (r.rows.empty()) throw SqlError("no backend user for account " + accountId);
    return PlayerLink{*r.rows[0][0], created};
  }

  std::optional<std::string> FindUserIdByAccountName(const std::string& name) override {
    auto c = db_->AcquireReader();
    const SqlResult r = c->Exec(
        "SELECT p.user_id FROM players p JOIN accounts a ON a.id = p.account_id WHERE a.name = $1", {name});
    if (r.rows.empty()) return std::nullopt;
    return r.rows[0][0];
  }

  // SQLite has one writer: saves that arrive while it writes share its next commit (GroupCommit),
  // and this returns once that commit is done. PostgreSQL writes saves side by side, each one
  // statement.
  std::int64_t AddSave(const std::string& userId, const std::string& data, std::int64_t now, int keep) override {
    if (dialect_ == SqlDialect::Postgres) return AppendSaveInOneStatement(userId, data, now, keep);
    return saves_.Save(userId, data, now, keep);
  }

  std::optional<SaveRow> LatestSave(const std::string& userId) override {
    auto c = db_->AcquireReader();
    const SqlResult r = c->Exec(
        "SELECT version, saved_at, data FROM saves WHERE user_id = $1 ORDER BY version DESC LIMIT 1", {userId});
    if (r.rows.empty()) return std::nullopt;
    return ToSave(r.rows[0]);
  }

  std::vector<SaveRow> ListSaves(const std::string& userId) override {
    auto c = db_->AcquireReader();
    const SqlResult r =
        c->Exec("SELECT version, saved_at, data FROM saves WHERE user_id = $1 ORDER BY version DESC", {userId});
    std::vector<SaveRow> saves;
    for (const SqlRow& row : r.rows) saves.push_back(ToSave(row));
    return saves;
  }

  std::optional<std::int64_t> RestoreSave(const std::string& userId, std::int64_t version, std::int64_t now,
                                          int keep) override {
    return InTransaction([&](SqlConnection& c) -> std::optional<std::int64_t> {
      const SqlResult r =
          c.Exec("SELECT data FROM saves WHERE user_id = $1 AND version = $2", {userId, Text(version)});
      if (r.rows.empty()) return std::nullopt;
      return AppendSave(c, userId, *r.rows[0][0], now, keep);
    });
  }

  bool AddCode(const CodeRow& code) override {
    auto c = db_->Acquire();
    return c->Exec("INSERT INTO codes (code, payouts, expires_at, max_uses, used, created_at)"
                   " VALUES ($1, $2, $3, $4, 0, $5) ON CONFLICT DO NOTHING",
                   {code.code, code.payouts, Text(code.expiresAt), Text(code.maxUses), Text(code.createdAt)})
               .changed == 1;
  }

  std::vector<CodeRow> ListCodes() override {
    auto c = db_->AcquireReader();
    const SqlResult r =
        c->Exec("SELECT code, payouts, expires_at, max_uses, used, created_at FROM codes ORDER BY code");
    std::vector<CodeRow> codes;
    for (const SqlRow& row : r.rows) {
      codes.push_back(CodeRow{*row[0], *row[1], ToOptionalInt(row[2]), ToOptionalInt(row[3]), ToInt(row[4]),
                              ToInt(row[5])});
    }
    return codes;
  }

  RedeemResult Redeem(const std::string& userId, const std::string& code, std::int64_t now) override {
    try {
      return RedeemOnce(userId, code, now);
    } catch (const UsedUp&) {
      return RedeemResult{RedeemStatus::Used, ""};  // the rollback took the redemption row back
    }
  }

  RedeemResult RedeemOnce(const std::string& userId, const std::string& code, std::int64_t now) {
    return InTransaction([&](SqlConnection& c) {
      const SqlResult found = c.Exec("SELECT payouts, expires_at FROM codes WHERE code = $1", {code});
      if (found.rows.empty()) return RedeemResult{RedeemStatus::Invalid, ""};
      const std::optional<std::int64_t> expiresAt = ToOptionalInt(found.rows[0][1]);
      if (expiresAt && now >= *expiresAt) return RedeemResult{RedeemStatus::Expired, ""};
      // The unique key decides "once per user": a racing second request inserts nothing.
      const bool first = c.Exec("INSERT INTO redemptions (code, user_id, redeemed_at) VALUES ($1, $2, $3)"
                                " ON CONFLICT DO NOTHING",
                                {code, userId, Text(now)})
                             .changed == 1;
      if (!first) return RedeemResult{RedeemStatus::Used, ""};
      // The row lock of this update orders racing users; the condition is checked again after it.
      const bool counted =
          c.Exec("UPDATE codes SET used = used + 1 WHERE code = $1 AND (max_uses IS NULL OR used < max_uses)", {code})
              .changed == 1;
      if (!counted) throw UsedUp{};
      return RedeemResult{RedeemStatus::Paid, *found.rows[0][0]};
    });
  }

  void AddEvents(const std::string& userId, const std::vector<AnalyticsEvent>& events, std::int64_t now) override {
    InTransaction([&](SqlConnection& c) {
      for (const AnalyticsEvent& e : events) {
        c.Exec("INSERT INTO events (user_id, name, occurred_at, received_at, parameters) VALUES ($1, $2, $3, $4, $5)",
               {userId, e.name, Text(e.occurredAt), Text(now), e.parameters});
      }
      return 0;
    });
  }

  std::vector<std::pair<std::string, std::int64_t>> EventCounts() override {
    auto c = db_->AcquireReader();
    const SqlResult r = c->Exec("SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY COUNT(*) DESC, name");
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const SqlRow& row : r.rows) counts.emplace_back(*row[0], ToInt(row[1]));
    return counts;
  }

 private:
  // Thrown inside Redeem to undo the redemption row of a code whose uses ran out.
  struct UsedUp {};

  static SaveRow ToSave(const SqlRow& row) { return SaveRow{ToInt(row[0]), ToInt(row[1]), *row[2]}; }

  static std::int64_t CurrentVersion(SqlConnection& c) {
    try {
      const SqlResult r = c.Exec("SELECT MAX(version) FROM schema_migrations");
      return r.rows.empty() ? 0 : ToInt(r.rows[0][0]);
    } catch (const SqlError&) {
      return 0;  // no table yet
    }
  }

  static std::int64_t AppendSave(SqlConnection& c, const std::string& userId, const std::string& data,
                                 std::int64_t now, int keep) {
    // The counter row is locked by the update, so two saves of one user get two versions.
    const SqlResult r =
        c.Exec("UPDATE players SET last_version = last_version + 1 WHERE user_id = $1 RETURNING last_version", {userId});
    if (r.rows.empty()) throw SqlError("no backend user " + userId);
    const std::int64_t version = ToInt(r.rows[0][0]);
    // With `keep` copies kept, the oldest one becomes the new one in place: its row (and on SQLite
    // its page) is reused instead of one row deleted and another added.
    const bool reused =
        c.Exec("UPDATE saves SET version = $2, saved_at = $3, data = $4 WHERE user_id = $1 AND version ="
               " (SELECT MIN(version) FROM saves WHERE user_id = $1 AND version <= $5)",
               {userId, Text(version), Text(now), data, Text(version - keep)})
            .changed == 1;
    if (!reused) {
      c.Exec("INSERT INTO saves (user_id, version, saved_at, data) VALUES ($1, $2, $3, $4)",
             {userId, Text(version), Text(now), data});
    }
    // Copies beyond the newest `keep` that are still there (the limit was lowered).
    c.Exec("DELETE FROM saves WHERE user_id = $1 AND version <= $2", {userId, Text(version - keep)});
    return version;
  }

  // One transaction for the batch, each save in a savepoint of its own, so a save that fails (a
  // user that does not exist) is taken back alone and the others still commit. A batch of one
  // needs no savepoint.
  void WriteSaves(const std::vector<PendingSave*>& batch) {
    auto c = db_->Acquire();
    c->Begin();
    try {
      const bool alone = batch.size() == 1;
      for (PendingSave* s : batch) {
        if (!alone) c->Exec("SAVEPOINT save");
        try {
          s->version = AppendSave(*c, s->userId, s->data, s->now, s->keep);
          if (!alone) c->Exec("RELEASE save");
        } catch (const SqlError&) {
          if (alone) throw;
          s->error = std::current_exception();
          c->Exec("ROLLBACK TO save");
          c->Exec("RELEASE save");
        }
      }
      c->Commit();
    } catch (...) {
      SafeRollback(*c);
      throw;
    }
  }

  // PostgreSQL: the save as one statement, its own transaction, so it costs one round trip
  // instead of five (begin, count, add, prune, commit). The counter row's lock orders two saves
  // of one user; without that row nothing is written.
  std::int64_t AppendSaveInOneStatement(const std::string& userId, const std::string& data, std::int64_t now,
                                        int keep) {
    auto c = db_->Acquire();
    const SqlResult r = c->Exec(
        "WITH counted AS (UPDATE players SET last_version = last_version + 1 WHERE user_id = $1"
        "   RETURNING last_version AS version),"
        " added AS (INSERT INTO saves (user_id, version, saved_at, data) SELECT $1, version, $2::BIGINT, $3 FROM counted),"
        " pruned AS (DELETE FROM saves WHERE user_id = $1 AND version <= (SELECT version FROM counted) - $4::BIGINT)"
        " SELECT version FROM counted",
        {userId, Text(now), data, Text(keep)});
    if (r.rows.empty()) throw SqlError("no backend user " + userId);
    return ToInt(r.rows[0][0]);
  }

  static void SafeRollback(SqlConnection& c) {
    try {
      c.Rollback();
    } catch (const SqlError&) {
      // The connection is gone; the server drops the transaction with it.
    }
  }

  template <class F>
  auto InTransaction(F&& body) -> decltype(body(std::declval<SqlConnection&>())) {
    auto c = db_->Acquire();
    c->Begin();
    try {
      auto result = body(*c);
      c->Commit();
      return result;
    } catch (...) {
      SafeRollback(*c);
      throw;
    }
  }

  std::unique_ptr<SqlDatabase> db_;
  SqlDialect dialect_;
  GroupCommit saves_;
};

}  // namespace

std::unique_ptr<Store> MakeSqlStore(std::unique_ptr<SqlDatabase> database) {
  return std::make_unique<SqlStore>(std::move(database));
}

std::unique_ptr<Store> OpenStore(const std::string& db, int connections) {
  std::unique_ptr<SqlDatabase> database;
  if (db.rfind("sqlite:", 0) == 0) {
    database = OpenSqliteDatabase(db.substr(7));
  } else if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) {
    database = OpenPostgresDatabase(db, connections);
  } else {
    throw SqlError("unknown database address (want sqlite:FILE or postgresql://...)");
  }
  auto store = MakeSqlStore(std::move(database));
  store->Migrate();
  return store;
}

std::string RedactDbUrl(const std::string& db) {
  const std::size_t scheme = db.find("://");
  if (scheme == std::string::npos) return db;
  const std::size_t at = db.find('@', scheme + 3);
  if (at == std::string::npos) return db;
  const std::size_t colon = db.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return db;
  return db.substr(0, colon + 1) + "***" + db.substr(at);
}

}  // namespace zoomix::cloud
