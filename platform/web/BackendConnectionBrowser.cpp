// The browser build's BackendConnection: a page cannot open the plain HTTP connections the cloud
// client uses (and has no worker threads for it), so the browser build plays offline. Every request
// gets the answer of a request that never arrived, and IsAvailable says so, so the game turns its
// online features off at start instead of sending.
#include "platform/backend/BackendConnection.h"

namespace zoomix {

namespace {
constexpr const char* kOffline = "the browser build has no connection to the cloud server";
}  // namespace

struct BackendConnection::Impl {
  ConnectionSettings settings;
};

bool BackendConnection::IsAvailable(std::string* why) {
  if (why) *why = kOffline;
  return false;
}

BackendConnection::BackendConnection(ConnectionSettings settings)
    : impl_(std::make_unique<Impl>(Impl{std::move(settings)})) {}
BackendConnection::~BackendConnection() = default;

BackendAnswer BackendConnection::Post(const std::string& path, const nlohmann::json&, const std::string&) {
  return NetworkFailureAnswer("no answer from " + impl_->settings.address.SchemeHostPort() + path + ": " + kOffline);
}

RawReply BackendConnection::Get(const std::string&) {
  RawReply reply;
  reply.error = kOffline;
  return reply;
}

RawReply BackendConnection::PostForm(const std::string&, const FormFields&) {
  RawReply reply;
  reply.error = kOffline;
  return reply;
}

}  // namespace zoomix
