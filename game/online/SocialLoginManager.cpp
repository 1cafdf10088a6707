/*
 * Owns the social login of the run and decides where an access token comes from. Awake creates the
 * service only if the backend address parses and a connection is available; otherwise social_
 * stays null, which the other methods check for. Start then tries the automatic backend sign-in,
 * and Login serves later requests from the configured account, the kept session or the dialog, in
 * that order.
 */
#include "game/online/SocialLoginManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Paths.h"
#include "game/online/BackendLogin.h"
#include "game/online/BackendManager.h"
#include "game/online/OnlineSettings.h"
#include "game/online/SignInDialog.h"
#include "platform/backend/BackendAddress.h"
#include "platform/social/HttpSocialLogin.h"

namespace zoomix {
namespace {
// Kept outside the class instance so that a manager created later in the same run does not sign in
// again.
bool startSignInDone = false;
}  // namespace

void SocialLoginManager::ResetRun() { startSignInDone = false; }

void SocialLoginManager::Awake() {
  // A duplicate leaves before it creates a service, so its Start returns at once on the null
  // social_.
  if (!ClaimInstance()) return;
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
  const OnlineSettings& settings = OnlineSettings::Get();
  const std::string url = settings.backendUrl.empty() ? kDefaultBackendUrl : settings.backendUrl;
  std::string error;
  std::optional<BackendAddress> address = BackendAddress::Parse(url, error);
  if (address && BackendConnection::IsAvailable()) {
    ConnectionSettings connection;
    connection.address = *address;
    connection.caCertFile = settings.caCertFile;
    social_ = std::make_unique<HttpSocialLogin>(connection, Paths::InData("social_session.json"));
  }
}

void SocialLoginManager::Start() {
  if (startSignInDone || !social_) return;
  // Set before the backend is looked up, so a start without a BackendManager also uses up the
  // run's one attempt.
  startSignInDone = true;
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  if (!OnlineSettings::Get().account.empty()) {
    BackendLogin::Start();
  } else if (social_->IsLoggedIn()) {
    backend->AuthenticateWithSocial(social_->AccessToken(), [](const AuthenticationResponse& response) {
      // A network error says nothing about the token, so the session is kept for later; other
      // errors drop it.
      if (response.HasErrors() && response.error != "NETWORK") {
        if (SocialLoginManager* m = SocialLoginManager::Instance()) m->Logout();
      }
    });
  }
}

void SocialLoginManager::OnDestroy() {
  // A duplicate being destroyed must not release the claim of the real instance.
  if (Instance() != this) return;
  social_.reset();
  ReleaseInstance();
}

void SocialLoginManager::Login(SocialLogin::Callback callback) {
  if (!social_) {
    // Posted instead of called directly, so the caller's callback does not run inside its own call
    // to Login.
    MainThreadQueue::Post([callback] {
      if (callback) callback({"", "NOBACKEND", "No cloud server is set"});
    });
    return;
  }
  const OnlineSettings& settings = OnlineSettings::Get();
  if (!settings.account.empty()) {
    social_->Login(settings.account, settings.password, std::move(callback));
  } else if (social_->IsLoggedIn()) {
    MainThreadQueue::Post([token = social_->AccessToken(), callback] {
      if (callback) callback({token, "", ""});
    });
  } else {
    SignInDialog::Open(social_.get(), std::move(callback));
  }
}

void SocialLoginManager::Logout() {
  if (social_) social_->Logout();
}

bool SocialLoginManager::IsLoggedIn() const { return social_ && social_->IsLoggedIn(); }

}  // namespace zoomix
