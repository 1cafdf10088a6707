// BackendConnection: one kept-alive HTTP(S) connection to the cloud server, used by one thread at a
// time. Post sends a JSON body and reads the answer into a BackendAnswer; HTTPS checks the server's
// certificate against the system's authorities (or the file given), so a forged server is refused.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendAddress.h"
#include "platform/backend/BackendAnswer.h"

namespace zoomix {

struct ConnectionSettings {
  BackendAddress address;
  std::string caCertFile;  // empty: the system's certificate authorities
  int connectTimeoutSeconds = 3;
  int readTimeoutSeconds = 10;
};

class BackendConnection {
 public:
  explicit BackendConnection(ConnectionSettings settings);
  ~BackendConnection();
  BackendConnection(const BackendConnection&) = delete;
  BackendConnection& operator=(const BackendConnection&) = delete;

  // POSTs `body` to `path` (with "Authorization: Bearer" when `bearer` is not empty).
  BackendAnswer Post(const std::string& path, const nlohmann::json& body, const std::string& bearer = "");

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zoomix
