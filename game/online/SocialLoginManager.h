// SocialLoginManager: the game's social login, kept for the whole run (a second one removes
// itself). Login hands the callback an access token: the kept session when there is one, the
// account of the command line (--account, password from ZOOMIX_PASSWORD) when given, or else what
// the player enters in the sign-in dialog (SignInDialog). At the first start of a run it also
// signs in to the backend: with --account through the whole login flow, with a kept session
// quietly (the backend session is restored, as a phone's backend SDK does).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "platform/social/SocialLogin.h"

namespace zoomix {

class SocialLoginManager : public Component, public Singleton<SocialLoginManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Login(SocialLogin::Callback callback);
  void Logout();
  bool IsLoggedIn() const;

  SocialLogin* service() const { return social_.get(); }
  // Forgets that this run already signed in at its start (tests start several runs in a process).
  static void ResetRun();

 private:
  std::unique_ptr<SocialLogin> social_;
};

}  // namespace zoomix
