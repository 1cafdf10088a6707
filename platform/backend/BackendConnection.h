// BackendConnection: one kept-alive HTTP(S) connection to the cloud server, used by one thread at a
// time. Post sends a JSON body and reads the answer into a BackendAnswer; HTTPS checks the server's
// certificate against the system's authorities (or the file given), so a forged server is refused.
// Get and PostForm serve general requests to a game server and hand back the raw reply.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A reply as it came: `arrived` false (and `error` says why) when the transfer failed.
struct RawReply {
  bool arrived = false;
  int httpStatus = 0;
  std::string body;
  std::string error;
};

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

class BackendConnection {
 public:
  // Whether this build can reach a server at all (the browser build cannot); `why` says why not.
  static bool IsAvailable(std::string* why = nullptr);

  explicit BackendConnection(ConnectionSettings settings);
  ~BackendConnection();
  BackendConnection(const BackendConnection&) = delete;
  BackendConnection& operator=(const BackendConnection&) = delete;

  // POSTs `body` to `path` (with "Authorization: Bearer" when `bearer` is not empty).
  BackendAnswer Post(const std::string& path, const nlohmann::json& body, const std::string& bearer = "");
  // GETs `path` (with its query, if any).
  RawReply Get(const std::string& path);
  // POSTs the fields as an application/x-www-form-urlencoded form, in their order.
  RawReply PostForm(const std::string& path, const FormFields& fields);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zoomix
