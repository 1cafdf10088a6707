// SignInService: what the settings panel needs from the social login and the backend account. The screens only see this interface; whoever owns the online managers
// registers an implementation with Settings::SetSignInService (the gameplay scene, which may see
// both sides). Without one, the settings show the log-in button greyed with the reason.
#pragma once
#include "engine/core/Event.h"

namespace zoomix {

class SignInService {
 public:
  virtual ~SignInService() = default;
  virtual bool IsAuthenticated() const = 0;
  // The whole login: social login, backend authentication, then upload, download with the
  // profile choice, reset and restart, or adoption of another account's copy (the online side
  // shows its own profile choice when the login rules ask for it).
  virtual void Login() = 0;
  // Out of the social network, then the backend.
  virtual void Logout() = 0;
  // Raised whenever IsAuthenticated may have changed.
  Event<> OnUpdateAuthStatus;
};

}  // namespace zoomix
