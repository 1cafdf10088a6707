/*
 * Keeps one login as a JSON file: Save writes the three fields, Load gives them back only while
 * the token is still valid, and Forget deletes the file.
 */
#include "platform/social/SocialSession.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace zoomix {

std::optional<SocialSession> SocialSession::Load(const std::string& path, std::int64_t nowUnixSeconds) {
  const std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which the object test below turns
  // into no session.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  SocialSession s;
  const auto name = j.find("name");
  const auto token = j.find("accessToken");
  const auto expires = j.find("expiresAt");
  if (name == j.end() || !name->is_string() || token == j.end() || !token->is_string() || expires == j.end() ||
      !expires->is_number_integer()) {
    return std::nullopt;
  }
  s.name = name->get<std::string>();
  s.accessToken = token->get<std::string>();
  s.expiresAt = expires->get<std::int64_t>();
  // Expiry is inclusive: with expiresAt 1000, a session loads at 999 but not at 1000.
  if (s.accessToken.empty() || s.expiresAt <= nowUnixSeconds) return std::nullopt;
  return s;
}

bool SocialSession::Save(const std::string& path, std::string* error) const {
  const nlohmann::json j = {{"name", name}, {"accessToken", accessToken}, {"expiresAt", expiresAt}};
  // Made owner-only before the token goes in, so no other user of the machine can read it.
  const mode_t old = ::umask(077);
  const bool ok = Files::WriteAtomically(path, j.dump(), false, error);
  ::umask(old);
  // The umask can only take bits away, so the exact mode is set here.
  if (ok) ::chmod(path.c_str(), 0600);
  return ok;
}

void SocialSession::Forget(const std::string& path) { Files::Delete(path); }

}  // namespace zoomix
