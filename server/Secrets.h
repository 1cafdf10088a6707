// Secrets: password hashes (Argon2id through libsodium), random tokens and ids. A token is shown
// to its owner once and kept only as its hash, so a copy of the database signs nobody in.
#pragma once
#include <cstddef>
#include <string>

namespace zoomix::cloud {

// The Argon2id work per password. Interactive is libsodium's recommendation for a login; tests
// and benchmarks that make many accounts use Minimum.
struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;
  static PasswordCost Interactive();
  static PasswordCost Minimum();
};

// The encoded hash (algorithm, cost, salt and hash in one string).
std::string HashPassword(const std::string& password, const PasswordCost& cost);
bool VerifyPassword(const std::string& encodedHash, const std::string& password);

// 32 random bytes as URL-safe base64 without padding.
std::string NewToken();
// Hex of the BLAKE2b-256 hash of a token: the form stored and looked up.
std::string HashToken(const std::string& token);
// 12 random bytes as hex: ids of accounts and backend users.
std::string NewId();

}  // namespace zoomix::cloud
