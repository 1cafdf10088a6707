// CloudSignIn: the settings panel's log-in button wired to the cloud save. The screens see the
// login only through SignInService; the gameplay scene, which sees both sides, puts this link in:
// it answers from BackendManager, logs in through BackendLogin (the social login and the login
// rules) and out through SignOutEverywhere, and passes the backend's auth status on.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/screens/SignInService.h"

namespace zoomix {

class CloudSignIn : public Component, public SignInService {
 public:
  void Start() override;
  void OnDestroy() override;

  bool IsAuthenticated() const override;
  void Login() override;
  void Logout() override;

 private:
  ListenerId listener_ = 0;
};

}  // namespace zoomix
