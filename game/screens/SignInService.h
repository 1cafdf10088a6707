// SignInService: what the settings panel and the profile selector need from the social login and
// the backend account. The screens only see this interface; whoever owns the online managers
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
  // profile selector, reset and restart, or adoption of another account's copy.
  virtual void Login() = 0;
  // Out of the social network, then the backend.
  virtual void Logout() = 0;
  // The profile selector's choice: keep this device's progress (upload) or take the cloud's.
  virtual void KeepDeviceProfile() = 0;
  virtual void TakeCloudProfile() = 0;
  // Raised whenever IsAuthenticated may have changed.
  Event<> OnUpdateAuthStatus;
};

}  // namespace zoomix
