// Store: everything the cloud server keeps, behind one interface. Two implementations share the
// same statements (SqlStore over SQLite or PostgreSQL); the server processes hold no state of their
// own, so any number of them can serve one PostgreSQL database.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zoomix::cloud {

struct AccountRow {
  std::string id;
  std::string name;
  std::string passwordHash;
};

// Access tokens come from the sign-in (the identity provider) and name an account; session tokens
// come from social connect and name a backend user.
enum class TokenKind { Access, Session };

struct SaveRow {
  std::int64_t version = 0;
  std::int64_t savedAt = 0;  // Unix seconds
  std::string data;          // the cloud record as JSON text
};

struct CodeRow {
  std::string code;
  std::string payouts;  // JSON array text, checked when the code was added
  std::optional<std::int64_t> expiresAt;
  std::optional<std::int64_t> maxUses;
  std::int64_t used = 0;
  std::int64_t createdAt = 0;
};

enum class RedeemStatus { Paid, Invalid, Expired, Used };

struct RedeemResult {
  RedeemStatus status = RedeemStatus::Invalid;
  std::string payouts;  // when paid
};

struct PlayerLink {
  std::string userId;
  bool created = false;  // the backend player was made by this call
};

struct AnalyticsEvent {
  std::string name;
  std::int64_t occurredAt = 0;
  std::string parameters;  // JSON object text
};

class Store {
 public:
  virtual ~Store() = default;

  // Creates or upgrades the tables to the newest schema; safe when several processes start at once.
  virtual void Migrate() = 0;
  virtual std::int64_t SchemaVersion() = 0;

  // False when the name is taken.
  virtual bool CreateAccount(const AccountRow& account, std::int64_t now) = 0;
  virtual std::optional<AccountRow> FindAccountByName(const std::string& name) = 0;

  virtual void AddToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) = 0;
  // The subject of an unexpired token of that kind.
  virtual std::optional<std::string> FindToken(const std::string& hash, TokenKind kind, std::int64_t now) = 0;
  virtual void DeleteToken(const std::string& hash) = 0;
  virtual void DeleteExpiredTokens(std::int64_t now) = 0;

  // The backend user of an account, made on the first call.
  virtual PlayerLink LinkPlayer(const std::string& accountId, const std::string& newUserId, std::int64_t now) = 0;
  virtual std::optional<std::string> FindUserIdByAccountName(const std::string& name) = 0;

  // Adds a cloud copy as the user's newest version and forgets all but the newest `keep`.
  virtual std::int64_t AddSave(const std::string& userId, const std::string& data, std::int64_t now, int keep) = 0;
  virtual std::optional<SaveRow> LatestSave(const std::string& userId) = 0;
  virtual std::vector<SaveRow> ListSaves(const std::string& userId) = 0;  // newest first
  // Copies an old version as the newest one (so the restore itself can be undone); none when the
  // version is not kept.
  virtual std::optional<std::int64_t> RestoreSave(const std::string& userId, std::int64_t version, std::int64_t now,
                                                  int keep) = 0;

  // False when the code exists.
  virtual bool AddCode(const CodeRow& code) = 0;
  virtual std::vector<CodeRow> ListCodes() = 0;
  // Once per user by a unique key on (code, user); the use count is raised in the same transaction.
  virtual RedeemResult Redeem(const std::string& userId, const std::string& code, std::int64_t now) = 0;

  virtual void AddEvents(const std::string& userId, const std::vector<AnalyticsEvent>& events, std::int64_t now) = 0;
  // Event name and count, most frequent first.
  virtual std::vector<std::pair<std::string, std::int64_t>> EventCounts() = 0;
};

}  // namespace zoomix::cloud
