// BackendAddress: the server address the game talks to (--backend), read and checked. Plain HTTP
// is allowed only to a loopback host (localhost, 127.0.0.0/8, ::1); every other host must use
// HTTPS, whose certificate the client checks.
#pragma once
#include <optional>
#include <string>

namespace zoomix {

struct BackendAddress {
  bool https = false;
  std::string host;
  int port = 0;

  // "http://127.0.0.1:8460" or "https://cloud.example.org" (the scheme and host part only).
  std::string SchemeHostPort() const;
  bool IsLoopback() const;

  // None (and `error` says why) for an address that is not http(s)://HOST[:PORT][/], or plain
  // HTTP to a host that is not loopback.
  static std::optional<BackendAddress> Parse(const std::string& url, std::string& error);
};

// The address `make server` serves; the game's default --backend.
inline constexpr const char* kDefaultBackendUrl = "http://127.0.0.1:8460";

bool IsLoopbackHost(const std::string& host);

}  // namespace zoomix
