// Identity: the sign-in the game's social login talks to, and the backend sessions made from it.
// An account has a name and an Argon2id password hash; a login hands out an access token, and
// social connect trades an access token for a session token of the account's backend user. Tokens
// are random, stored only as hashes, and expire. The user of every event is the one its session
// token names: the game never says who it is.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/Requests.h"
#include "server/ServerSettings.h"
#include "server/Store.h"

namespace zoomix::cloud {

struct IssuedToken {
  std::string token;
  std::int64_t expiresAt = 0;
};

struct Session {
  std::string userId;
  bool newPlayer = false;
  IssuedToken token;
};

class Identity {
 public:
  Identity(Store& store, const ServerSettings& settings);

  // False when the name is taken.
  bool Register(const Credentials& credentials);
  // None for an unknown name or a wrong password (the same work either way).
  std::optional<IssuedToken> Login(const Credentials& credentials);
  // None for an unknown or expired access token.
  std::optional<Session> Connect(const std::string& accessToken);
  std::optional<std::string> SessionUser(const std::string& sessionToken);
  void EndSession(const std::string& sessionToken);

 private:
  Store& store_;
  const ServerSettings& settings_;
  std::string dummyHash_;  // verified for unknown names, so their answer takes as long
};

}  // namespace zoomix::cloud
