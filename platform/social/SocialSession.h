// SocialSession: the kept social login (account name, access token, expiry) in the data folder
// ("social_session.json"), written safely and readable by the owner only (mode 0600). The token is
// a secret: it is never logged, and a file that cannot be read is simply no session.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zoomix {

struct SocialSession {
  std::string name;
  std::string accessToken;
  std::int64_t expiresAt = 0;  // Unix seconds

  // None when there is no file, it cannot be read, or the token expired by `nowUnixSeconds`.
  static std::optional<SocialSession> Load(const std::string& path, std::int64_t nowUnixSeconds);
  // False (and `error` says why) when it cannot be written.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  static void Forget(const std::string& path);
};

}  // namespace zoomix
