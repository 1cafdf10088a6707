// SocialLogin: the social-network login of the game, as the game uses it. Here the "social
// network" is the identity provider of our cloud server (/auth/register, /auth/login): a name and
// a password give an access token, which the backend's social connect accepts. Like a phone keeps
// its social session, the token is kept between runs (SocialSession) until logout or expiry.
//
// Results come on the main thread at the start of a frame after the call (MainThreadQueue).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zoomix {

struct SocialLoginResult {
  std::string accessToken;  // empty when the login failed
  std::string error;        // the server's error name ("BADLOGIN", "NAMETAKEN", "NETWORK", ...)
  std::string message;      // a sentence for the player or the log (never holds a token)
  bool Succeeded() const { return !accessToken.empty(); }
};

class SocialLogin {
 public:
  using Callback = std::function<void(const SocialLoginResult&)>;
  virtual ~SocialLogin() = default;

  virtual bool IsLoggedIn() const = 0;
  // The kept access token (empty when logged out or expired).
  virtual std::string AccessToken() const = 0;
  virtual std::string AccountName() const = 0;
  // Signs in with a name and password; on success the session is kept.
  virtual void Login(const std::string& name, const std::string& password, Callback callback) = 0;
  // Makes the account, then signs in with it.
  virtual void Register(const std::string& name, const std::string& password, Callback callback) = 0;
  // Forgets the kept session.
  virtual void Logout() = 0;
};

}  // namespace zoomix
