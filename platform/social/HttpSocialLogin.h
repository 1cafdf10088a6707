// HttpSocialLogin: the SocialLogin that talks to the cloud server's identity provider. Requests
// run on a worker thread of its own, one at a time; the session is kept in `sessionPath` (empty:
// in memory only).
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend/BackendConnection.h"
#include "platform/social/SocialLogin.h"
#include "platform/social/SocialSession.h"

namespace zoomix {

class HttpSocialLogin : public SocialLogin {
 public:
  // Reads the kept session (call on the main thread).
  HttpSocialLogin(ConnectionSettings connection, std::string sessionPath);
  ~HttpSocialLogin() override;

  bool IsLoggedIn() const override;
  std::string AccessToken() const override;
  std::string AccountName() const override;
  void Login(const std::string& name, const std::string& password, Callback callback) override;
  void Register(const std::string& name, const std::string& password, Callback callback) override;
  void Logout() override;

 private:
  void Run();
  void Post(std::function<void()> task);
  // Worker: signs in and hands the result (and the new session) to the main thread.
  void SignIn(const std::string& name, const std::string& password, const Callback& callback);

  std::string sessionPath_;
  std::unique_ptr<BackendConnection> connection_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<SocialSession> session_;  // main thread only

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace zoomix
