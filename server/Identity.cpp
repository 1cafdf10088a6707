/*
 * Takes a player from password to access token to session token, with the Store holding accounts
 * and token hashes. Login checks the hash Register stored, Connect trades the access token for a
 * session token, and SessionUser maps that back to its user until it expires or EndSession deletes
 * it. A plain token leaves only in the return value.
 */
#include "server/Identity.h"

#include "server/Secrets.h"

namespace zoomix::cloud {

Identity::Identity(Store& store, const ServerSettings& settings)
    : store_(store), settings_(settings), dummyHash_(HashPassword(NewToken(), settings.passwordCost)) {}

bool Identity::Register(const Credentials& credentials) {
  const AccountRow account{NewId(), credentials.name, HashPassword(credentials.password, settings_.passwordCost)};
  return store_.CreateAccount(account, settings_.UnixNow());
}

std::optional<IssuedToken> Identity::Login(const Credentials& credentials) {
  const std::optional<AccountRow> account = store_.FindAccountByName(credentials.name);
  // Verified before the account is tested; returning early for an unknown name would answer
  // faster.
  const bool ok = VerifyPassword(account ? account->passwordHash : dummyHash_, credentials.password);
  if (!account || !ok) return std::nullopt;
  const std::int64_t now = settings_.UnixNow();
  store_.DeleteExpiredTokens(now);
  IssuedToken issued{NewToken(), now + settings_.accessTokenSeconds};
  store_.AddToken(HashToken(issued.token), TokenKind::Access, account->id, issued.expiresAt);
  return issued;
}

std::optional<Session> Identity::Connect(const std::string& accessToken) {
  const std::int64_t now = settings_.UnixNow();
  const std::optional<std::string> accountId = store_.FindToken(HashToken(accessToken), TokenKind::Access, now);
  if (!accountId) return std::nullopt;
  // The new id is only an offer: use link.userId, which is the earlier one for an account already
  // linked.
  const PlayerLink link = store_.LinkPlayer(*accountId, NewId(), now);
  Session session{link.userId, link.created, {NewToken(), now + settings_.sessionTokenSeconds}};
  store_.AddToken(HashToken(session.token.token), TokenKind::Session, link.userId, session.token.expiresAt);
  return session;
}

std::optional<std::string> Identity::SessionUser(const std::string& sessionToken) {
  return store_.FindToken(HashToken(sessionToken), TokenKind::Session, settings_.UnixNow());
}

void Identity::EndSession(const std::string& sessionToken) { store_.DeleteToken(HashToken(sessionToken)); }

}  // namespace zoomix::cloud
