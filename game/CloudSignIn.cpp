/*
 * Puts itself in the Settings slot from Start to OnDestroy and relays backend status changes to
 * its own listeners, keeping no login state.
 */
#include "game/CloudSignIn.h"

#include "game/online/BackendLogin.h"
#include "game/online/BackendManager.h"
#include "game/online/ProfileSelector.h"
#include "game/screens/Settings.h"

namespace zoomix {

void CloudSignIn::Start() {
  Settings::SetSignInService(this);
  if (BackendManager* backend = BackendManager::Instance()) {
    // The callback captures this, so OnDestroy must remove it before the object goes.
    listener_ = backend->OnUpdateAuthStatus.AddListener([this] { OnUpdateAuthStatus.Invoke(); });
  }
}

void CloudSignIn::OnDestroy() {
  // Another service may have taken the slot since; clear only our own.
  if (Settings::signInService() == this) Settings::SetSignInService(nullptr);
  if (BackendManager* backend = BackendManager::Instance()) backend->OnUpdateAuthStatus.RemoveListener(listener_);
  OnUpdateAuthStatus.RemoveAllListeners();
}

bool CloudSignIn::IsAuthenticated() const {
  const BackendManager* backend = BackendManager::Instance();
  // Without a backend the answer is signed out.
  return backend && backend->IsAuthenticated();
}

void CloudSignIn::Login() { BackendLogin::Start(); }

void CloudSignIn::Logout() { SignOutEverywhere(); }

}  // namespace zoomix
