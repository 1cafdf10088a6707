/*
 * Wraps one httplib client and turns its results into this program's own reply types, keeping
 * httplib out of the header. Post yields a parsed BackendAnswer, while Get and PostForm share
 * ToRawReply and leave the body unread. A transfer that fails becomes a value describing the
 * failure, never a null result for the caller to check.
 */
#include "platform/backend/BackendConnection.h"

#include <httplib.h>

#include <cctype>
#include <charconv>

namespace zoomix {

// The order of the fields matters: client is built from settings.address, so settings must be
// declared, and thus initialized, first.
struct BackendConnection::Impl {
  ConnectionSettings settings;
  httplib::Client client;
  explicit Impl(ConnectionSettings s) : settings(std::move(s)), client(settings.address.SchemeHostPort()) {
    client.set_connection_timeout(settings.connectTimeoutSeconds);
    client.set_read_timeout(settings.readTimeoutSeconds);
    client.set_write_timeout(settings.readTimeoutSeconds);
    client.set_keep_alive(true);
    if (settings.address.https) {
      client.enable_server_certificate_verification(true);
      if (!settings.caCertFile.empty()) client.set_ca_cert_path(settings.caCertFile);
    }
  }
};

bool BackendConnection::IsAvailable(std::string* why) {
  if (why) why->clear();
  return true;
}

BackendConnection::BackendConnection(ConnectionSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
BackendConnection::~BackendConnection() = default;

BackendAnswer BackendConnection::Post(const std::string& path, const nlohmann::json& body, const std::string& bearer) {
  httplib::Headers headers;
  if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
  httplib::Result result = impl_->client.Post(path.c_str(), headers, body.dump(), "application/json");
  if (!result) {
    return NetworkFailureAnswer("no answer from " + impl_->settings.address.SchemeHostPort() + path + ": " +
                                httplib::to_string(result.error()));
  }
  int retryAfter = 0;
  const std::string header = result->get_header_value("Retry-After");
  // Only leading digits are read: "120" gives 120, while a missing header or an HTTP date leaves
  // 0, meaning no wait was asked for.
  std::from_chars(header.data(), header.data() + header.size(), retryAfter);
  return ParseBackendAnswer(result->status, result->body, retryAfter);
}

namespace {

// Percent-encodes everything but the unreserved characters, so a field's text arrives as it was.
std::string FormEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 from turning negative, which would break both isalnum
  // and the table index. A space (0x20) becomes "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

RawReply ToRawReply(const httplib::Result& result, const std::string& where) {
  RawReply reply;
  // Only a failed transfer counts as not arrived; a 404 or 500 is a reply with its status and
  // body.
  if (!result) {
    reply.error = "no answer from " + where + ": " + httplib::to_string(result.error());
    return reply;
  }
  reply.arrived = true;
  reply.httpStatus = result->status;
  reply.body = result->body;
  return reply;
}

}  // namespace

RawReply BackendConnection::Get(const std::string& path) {
  return ToRawReply(impl_->client.Get(path.c_str()), impl_->settings.address.SchemeHostPort() + path);
}

RawReply BackendConnection::PostForm(const std::string& path, const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += FormEncode(name) + "=" + FormEncode(value);
  }
  return ToRawReply(impl_->client.Post(path.c_str(), body, "application/x-www-form-urlencoded"),
                    impl_->settings.address.SchemeHostPort() + path);
}

}  // namespace zoomix
