/*
 * Keeps the one client pointer and the one sign-in handler for the whole program. The pointer is
 * not owned: whoever set it must clear it before destroying the client.
 */
#include "platform/backend/BackendClient.h"

#include <utility>

namespace zoomix {
namespace {

BackendClient* shared = nullptr;
std::function<void()>& SignInHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

BackendClient* BackendClient::Shared() { return shared; }
void BackendClient::SetShared(BackendClient* client) { shared = client; }

void BackendClient::RequestSignIn() {
  if (SignInHandler()) SignInHandler()();
}
void BackendClient::SetSignInHandler(std::function<void()> handler) { SignInHandler() = std::move(handler); }

}  // namespace zoomix
