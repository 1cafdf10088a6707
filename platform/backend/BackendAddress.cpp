/*
 * Parses and formats the backend's address, and refuses plain http to any host but this machine.
 * Parse cuts the text into scheme, host and port, checks each, and applies the loopback rule last,
 * once the host is known; on failure it returns nothing and sets error, which is otherwise left
 * alone. SchemeHostPort turns the parts back into text.
 */
#include "platform/backend/BackendAddress.h"

#include <cctype>

namespace zoomix {

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  // 127.0.0.0/8 written as four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 1;
  int digits = 0;
  int value = 0;
  for (std::size_t i = 4; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      if (digits == 0 || value > 255) return false;
      if (i < host.size()) ++parts;
      digits = value = 0;
    } else if (std::isdigit(static_cast<unsigned char>(host[i])) && digits < 3) {
      value = value * 10 + (host[i] - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3;  // the three parts after "127."
}

bool BackendAddress::IsLoopback() const { return IsLoopbackHost(host); }

std::string BackendAddress::SchemeHostPort() const {
  // An IPv6 host is stored without brackets, so they go back on to keep its colons apart from the
  // port's: "::1" and 8460 give "[::1]:8460".
  const bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  return std::string(https ? "https://" : "http://") + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<BackendAddress> BackendAddress::Parse(const std::string& url, std::string& error) {
  BackendAddress a;
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    a.https = true;
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    error = "wants an http:// or https:// address";
    return std::nullopt;
  }
  // One final slash is allowed; a second one is caught as a path by the next check.
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find('/') != std::string::npos || rest.find('@') != std::string::npos ||
      rest.find('?') != std::string::npos) {
    error = "wants only a scheme, a host and a port (no path, user or query)";
    return std::nullopt;
  }
  std::string portText;
  if (!rest.empty() && rest.front() == '[') {  // [::1]:8460
    const auto close = rest.find(']');
    if (close == std::string::npos) {
      error = "has an unclosed [ in its host";
      return std::nullopt;
    }
    a.host = rest.substr(1, close - 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') {
        error = "has text after its host";
        return std::nullopt;
      }
      portText = rest.substr(close + 2);
    }
  } else {
    // Without a colon, substr(0, npos) takes the whole text as the host.
    const auto colon = rest.rfind(':');
    a.host = rest.substr(0, colon);
    if (colon != std::string::npos) portText = rest.substr(colon + 1);
  }
  if (a.host.empty()) {
    error = "has no host";
    return std::nullopt;
  }
  for (char c : a.host) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) {
      error = "has a host with a character that is not allowed";
      return std::nullopt;
    }
  }
  a.port = a.https ? 443 : 80;
  // A colon with nothing after it is an error, not the default port. The limit of five digits
  // keeps the number built below at 99999 or less, so it cannot overflow.
  if (!portText.empty() || (rest.size() && rest.back() == ':')) {
    if (portText.empty() || portText.size() > 5) {
      error = "has a port that is not a number from 1 to 65535";
      return std::nullopt;
    }
    int port = 0;
    for (char c : portText) {
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        error = "has a port that is not a number from 1 to 65535";
        return std::nullopt;
      }
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) {
      error = "has a port that is not a number from 1 to 65535";
      return std::nullopt;
    }
    a.port = port;
  }
  if (!a.https && !a.IsLoopback()) {
    error = "uses plain http to a host that is not this machine; use https://";
    return std::nullopt;
  }
  return a;
}

}  // namespace zoomix
