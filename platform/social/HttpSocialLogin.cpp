/*
 * Runs sign-in and registration requests one by one on a worker thread and brings each outcome
 * back through the main thread's queue. Login and Register only queue work; both end in SignIn,
 * which posts a lambda that stores the session, saves it and then calls back. The worker never
 * touches the session itself, so the getters and Logout, used on the main thread, read and clear
 * it without a lock.
 */
#include "platform/social/HttpSocialLogin.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace zoomix {
namespace {

// Keeps the server's code in `error` for the program and adds a text for the player. An unlisted
// code such as "FOO" gives "Sign-in failed (FOO)".
SocialLoginResult Failure(const BackendAnswer& answer) {
  SocialLoginResult r;
  r.error = answer.error;
  if (answer.error == "BADLOGIN") {
    r.message = "Wrong name or password";
  } else if (answer.error == "NAMETAKEN") {
    r.message = "That name is taken";
  } else if (answer.error == "NETWORK") {
    r.message = "The cloud server cannot be reached";
  } else if (answer.error == "BADREQUEST") {
    r.message = "Names are 3 to 32 of a-z, 0-9, . _ -; passwords 8 to 256 characters";
  } else {
    r.message = "Sign-in failed (" + answer.error + ")";
  }
  return r;
}

}  // namespace

HttpSocialLogin::HttpSocialLogin(ConnectionSettings connection, std::string sessionPath)
    : sessionPath_(std::move(sessionPath)), connection_(std::make_unique<BackendConnection>(std::move(connection))) {
  if (!sessionPath_.empty()) session_ = SocialSession::Load(sessionPath_, Clock::UnixSecondsNow());
  MainThreadQueue::Attach();
  worker_ = std::thread([this] { Run(); });
}

// Waits for the task under way and drops those still queued, whose callbacks are then not called.
// Destroy it on the main thread: a posted reply tests the alive flag there before using `this`.
HttpSocialLogin::~HttpSocialLogin() {
  *alive_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool HttpSocialLogin::IsLoggedIn() const {
  // The second of expiry already counts as logged out: expiresAt 1000 fails at time 1000. The
  // account name stays available after that, while the token reads as empty.
  return session_.has_value() && session_->expiresAt > Clock::UnixSecondsNow();
}
std::string HttpSocialLogin::AccessToken() const { return IsLoggedIn() ? session_->accessToken : ""; }
std::string HttpSocialLogin::AccountName() const { return session_ ? session_->name : ""; }

void HttpSocialLogin::Logout() {
  session_.reset();
  if (!sessionPath_.empty()) SocialSession::Forget(sessionPath_);
}

void HttpSocialLogin::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

void HttpSocialLogin::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    if (stop_) return;
    std::function<void()> task = std::move(tasks_.front());
    // Taken off the queue before the lock is released, so the task runs once and Post can add more
    // meanwhile.
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

void HttpSocialLogin::Login(const std::string& name, const std::string& password, Callback callback) {
  Post([this, name, password, callback] { SignIn(name, password, callback); });
}

void HttpSocialLogin::Register(const std::string& name, const std::string& password, Callback callback) {
  Post([this, name, password, callback] {
    const BackendAnswer made = connection_->Post("/auth/register", {{"name", name}, {"password", password}});
    if (made.HasErrors()) {
      const SocialLoginResult failed = Failure(made);
      // A failed registration reports here and stops; otherwise SignIn does the reporting, so the
      // callback gets one result.
      MainThreadQueue::Post([alive = alive_, failed, callback] {
        if (*alive && callback) callback(failed);
      });
      return;
    }
    // Called directly, as this is already the worker: no other queued task can come between
    // registering and signing in.
    SignIn(name, password, callback);
  });
}

void HttpSocialLogin::SignIn(const std::string& name, const std::string& password, const Callback& callback) {
  const BackendAnswer answer = connection_->Post("/auth/login", {{"name", name}, {"password", password}});
  SocialLoginResult result;
  SocialSession session;
  if (answer.HasErrors()) {
    result = Failure(answer);
  } else {
    const auto token = answer.body.find("accessToken");
    const auto expires = answer.body.find("expiresAt");
    // The types are checked before the values are read, since get would throw on a mismatch. An
    // expiry sent as the string "1000" is refused too.
    if (token == answer.body.end() || !token->is_string() || token->get<std::string>().empty() ||
        expires == answer.body.end() || !expires->is_number_integer()) {
      result.error = "BADANSWER";
      result.message = "The sign-in answer lacks \"accessToken\" or \"expiresAt\"";
    } else {
      session.name = name;
      session.accessToken = result.accessToken = token->get<std::string>();
      session.expiresAt = expires->get<std::int64_t>();
    }
  }
  MainThreadQueue::Post([this, alive = alive_, result, session, callback] {
    if (!*alive) return;
    if (result.Succeeded()) {
      // Set before the callback, which can therefore use the new session. A failed save is only
      // logged, and the session still holds for this run.
      session_ = session;
      std::string error;
      if (!sessionPath_.empty() && !session.Save(sessionPath_, &error)) {
        Log::Warning("Social login: the session cannot be kept (" + error + "); sign in again next time");
      }
    } else {
      Log::Info("Social login failed: " + result.error + " " + result.message);
    }
    if (callback) callback(result);
  });
}

}  // namespace zoomix
