/*
 * Wraps libsodium for password hashes, tokens and ids. The functions that hash or draw random
 * bytes call EnsureSodium first, so callers need no setup step. Passwords get a salted, slow hash;
 * HashToken gives the same text for the same token, which lets a stored hash be looked up.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace zoomix::cloud {
namespace {

void EnsureSodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    // sodium_init returns 1 when already started, so only a negative value fails. A throw leaves
    // the flag unset and the next call tries again.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  });
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // One extra byte for the terminating null that sodium_bin2hex writes, dropped again below.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, size);
  out.pop_back();
  return out;
}

}  // namespace

PasswordCost PasswordCost::Interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
PasswordCost PasswordCost::Minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::string HashPassword(const std::string& password, const PasswordCost& cost) {
  EnsureSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return out;
}

bool VerifyPassword(const std::string& encodedHash, const std::string& password) {
  EnsureSodium();
  // Cost and salt are read from the hash, so hashes made at another cost still verify.
  return crypto_pwhash_str_verify(encodedHash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
  EnsureSodium();
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // The length includes the null: 32 bytes give 43 characters plus 1.
  std::string out(sodium_base64_ENCODED_LEN(sizeof bytes, variant), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, sizeof bytes, variant);
  out.resize(out.find('\0'));
  return out;
}

std::string HashToken(const std::string& token) {
  EnsureSodium();
  unsigned char hash[32];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return Hex(hash, sizeof hash);
}

std::string NewId() {
  EnsureSodium();
  unsigned char bytes[12];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

}  // namespace zoomix::cloud
