/*
 * Runs all backend traffic through one worker thread fed from two places: a queue of tasks
 * (connects, logouts, one-time requests) and the outbox of durable requests, which is served only
 * when the queue is empty. Public calls change state under mutex_ and wake the worker, which
 * releases the lock during each transfer and hands results back through OnMain. The session exists
 * twice: authenticated_ and userId_ belong to the main thread, the tokens and sessionUser_ to the
 * locked side. sessionGeneration_ ties work to the session it began in, so late results cannot
 * revive one that has ended.
 */
#include "platform/backend/HttpBackendClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace zoomix {
namespace {

using SteadyClock = std::chrono::steady_clock;

BackendAnswer NotSignedIn() {
  BackendAnswer answer;
  answer.error = "UNAUTHORIZED";
  answer.message = "not signed in to the backend; nothing was sent";
  return answer;
}

// Reads the answer of social connect; a success without a session token or user id is a bad answer.
AuthenticationResponse ReadConnectAnswer(const BackendAnswer& answer, std::string& sessionToken) {
  AuthenticationResponse response;
  // Past this check the body is known to be a JSON object, since ParseBackendAnswer reports
  // anything else as an error.
  if (answer.HasErrors()) {
    response.error = answer.error;
    response.message = answer.message;
    return response;
  }
  const nlohmann::json& body = answer.body;
  const auto token = body.find("authToken");
  const auto user = body.find("userId");
  if (token == body.end() || !token->is_string() || token->get<std::string>().empty() || user == body.end() ||
      !user->is_string() || user->get<std::string>().empty()) {
    response.error = "BADANSWER";
    response.message = "the connect answer lacks \"authToken\" or \"userId\"";
    return response;
  }
  sessionToken = token->get<std::string>();
  response.userId = user->get<std::string>();
  const auto fresh = body.find("newPlayer");
  response.newPlayer = fresh != body.end() && fresh->is_boolean() && fresh->get<bool>();
  return response;
}

}  // namespace

// The thread starts last, when the outbox is loaded and the other members exist; until then the
// outbox can be read without the lock.
HttpBackendClient::HttpBackendClient(BackendClientSettings settings)
    : settings_(std::move(settings)),
      connection_(std::make_unique<BackendConnection>(settings_.connection)),
      outbox_(settings_.outboxPath) {
  const std::string problem = outbox_.TakeProblem();
  if (!problem.empty()) Log::Warning(problem);
  MainThreadQueue::Attach();
  worker_ = std::thread([this] { Run(); });
}

// Clearing alive_ turns callbacks still queued for the main thread into no-ops. It is a plain bool
// that those callbacks read there, so destroy the client on the main thread.
HttpBackendClient::~HttpBackendClient() {
  *alive_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  drained_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Captures its own share of the flag, because the queued work may run after the client and its
// members are gone.
void HttpBackendClient::OnMain(std::function<void()> work) {
  MainThreadQueue::Post([alive = alive_, work = std::move(work)] {
    if (*alive) work();
  });
}

// Goes through the queue because the worker calls this too. It captures no member, so the warning
// is still logged after the client is destroyed.
void HttpBackendClient::ReportOutboxProblem() {
  std::string problem = outbox_.TakeProblem();
  if (!problem.empty()) MainThreadQueue::Post([problem] { Log::Warning(problem); });
}

bool HttpBackendClient::IsAuthenticated() const { return authenticated_; }
std::string HttpBackendClient::UserId() const { return userId_; }

// The generation is taken when the call is made, not when the task runs. A connect queued at
// generation 4 finds 5 after a logout, stores nothing, and its callback is never called.
void HttpBackendClient::Connect(const std::string& accessToken, AuthCallback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::uint64_t generation = sessionGeneration_;
  tasks_.push_back([this, accessToken, callback = std::move(callback), generation] {
    std::string sessionToken;
    AuthenticationResponse response = ReadConnectAnswer(connection_->Post("/v1/connect", {{"accessToken", accessToken}}),
                                                        sessionToken);
    bool current = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      current = generation == sessionGeneration_;
      if (current && !response.HasErrors()) {
        sessionToken_ = sessionToken;
        sessionUser_ = response.userId;
        accessToken_ = accessToken;
        // A new session starts without the old backoff, so requests waiting in the outbox go out
        // at once.
        retryPause_ = 0.0;
        nextRetry_ = SteadyClock::now();
      }
    }
    if (!current) return;  // signed out while connecting
    OnMain([this, response, callback] {
      authenticated_ = !response.HasErrors();
      userId_ = authenticated_ ? response.userId : "";
      if (callback) callback(response);
    });
  });
  wake_.notify_all();
}

// The local state changes at once, while the server hears of it later from the worker. One-time
// requests still queued see the raised generation and end without a callback.
void HttpBackendClient::Logout() {
  authenticated_ = false;
  userId_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  ++sessionGeneration_;
  // Answers of this session's requests no longer concern anyone; the requests stay in the outbox.
  firstAnswer_.clear();
  // Copied before the fields are cleared, since the logout request must still carry the old token.
  const std::string oldSession = sessionToken_;
  sessionToken_.clear();
  sessionUser_.clear();
  accessToken_.clear();
  if (!oldSession.empty()) {
    tasks_.push_back([this, oldSession] { connection_->Post("/v1/logout", nlohmann::json::object(), oldSession); });
  }
  wake_.notify_all();
}

void HttpBackendClient::SendEvent(const std::string& eventKey, const nlohmann::json& attributes,
                                  Durability durability, AnswerCallback callback) {
  Enqueue("/v1/event", {{"eventKey", eventKey}, {"attributes", attributes}}, durability, std::move(callback));
}

void HttpBackendClient::UploadAnalytics(const nlohmann::json& events, AnswerCallback callback) {
  Enqueue("/v1/analytics", {{"events", events}}, Durability::Durable, std::move(callback));
}

void HttpBackendClient::Enqueue(const std::string& path, nlohmann::json body, Durability durability,
                                AnswerCallback callback) {
  if (!authenticated_) {
    if (callback) OnMain([callback] { callback(NotSignedIn()); });
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (durability == Durability::Durable) {
    // The lock is held across both steps, so the worker cannot send the entry and look for its
    // callback before it is registered.
    const std::uint64_t id = outbox_.Add(userId_, path, std::move(body));
    if (callback) firstAnswer_[id] = std::move(callback);
    ReportOutboxProblem();
    // Only the time is reset, not retryPause_: if the last pause was 8 s and this attempt fails
    // too, the next one is 16 s.
    nextRetry_ = SteadyClock::now();  // a new request is a good moment to try again
  } else {
    const std::uint64_t generation = sessionGeneration_;
    tasks_.push_back([this, path, body = std::move(body), callback = std::move(callback), generation] {
      std::string token;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (generation != sessionGeneration_) return;
        token = sessionToken_;
      }
      BackendAnswer answer = token.empty() ? NotSignedIn() : connection_->Post(path, body, token);
      // Renews the session at most once per request. The NotSignedIn answer has the same error
      // name but status 0, so it does not lead here.
      if (answer.error == "UNAUTHORIZED" && answer.httpStatus == 401) {
        std::string renewed;
        std::string access;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          access = accessToken_;
        }
        if (!access.empty() && !ReadConnectAnswer(connection_->Post("/v1/connect", {{"accessToken", access}}), renewed)
                                    .HasErrors()) {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            if (generation == sessionGeneration_) sessionToken_ = renewed;
          }
          answer = connection_->Post(path, body, renewed);
        }
      }
      if (callback) OnMain([callback, answer] { callback(answer); });
    });
  }
  wake_.notify_all();
}

void HttpBackendClient::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!tasks_.empty()) {
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      // The task has left the queue but is not finished; this flag keeps Flush from taking the
      // empty queue for completed work.
      sending_ = true;
      lock.unlock();
      task();
      lock.lock();
      sending_ = false;
      drained_.notify_all();
      continue;
    }
    std::optional<OutboxEntry> entry;
    // Only entries of the session's own user are considered; those of other users wait for their
    // owner to sign in.
    if (!sessionToken_.empty()) entry = outbox_.First(sessionUser_);
    if (!entry) {
      drained_.notify_all();
      // Needs no predicate: state changes are made under mutex_, and the loop checks everything
      // again after each wakeup, spurious ones included.
      wake_.wait(lock);
      continue;
    }
    if (SteadyClock::now() < nextRetry_) {
      wake_.wait_until(lock, nextRetry_);
      continue;
    }
    sending_ = true;
    lock.unlock();
    SendDurable(*entry);
    lock.lock();
    sending_ = false;
    drained_.notify_all();
  }
}

// Makes one delivery attempt, with one renewal if the session has expired, then settles the entry:
// removed, or kept with a new retry time. The session is copied first because it may change while
// the lock is free.
void HttpBackendClient::SendDurable(const OutboxEntry& entry) {
  std::string token;
  std::string access;
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    token = sessionToken_;
    access = accessToken_;
    generation = sessionGeneration_;
  }
  BackendAnswer answer = connection_->Post(entry.path, entry.body, token);
  bool sessionOver = false;
  if (answer.httpStatus == 401 && answer.error == "UNAUTHORIZED") {
    // The session expired: connect again with the access token and send once more.
    std::string renewed;
    const AuthenticationResponse again =
        access.empty() ? AuthenticationResponse{"NOTAUTHORIZED", "", "", false}
                       : ReadConnectAnswer(connection_->Post("/v1/connect", {{"accessToken", access}}), renewed);
    // The user must match, or one player's request would be delivered under another's session. If
    // the reconnect merely fails on the network, the answer stays 401, so the entry is kept and
    // the session is not ended.
    if (!again.HasErrors() && again.userId == entry.user) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (generation == sessionGeneration_) token = sessionToken_ = renewed;
      }
      answer = connection_->Post(entry.path, entry.body, token);
    } else if (again.error == "NOTAUTHORIZED" || again.error == "UNAUTHORIZED") {
      sessionOver = true;
    }
  }
  AnswerCallback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out on the first attempt whatever its result, which is why later attempts find no
    // callback.
    if (const auto it = firstAnswer_.find(entry.id); it != firstAnswer_.end()) {
      callback = std::move(it->second);
      firstAnswer_.erase(it);
    }
    if (!answer.ShouldRetry()) {
      outbox_.Remove(entry.id);
      retryPause_ = 0.0;
      nextRetry_ = SteadyClock::now();
    } else {
      // With the defaults the pauses run 1, 2, 4, 8, 16, 32 and then 60 s, as 64 is capped. A
      // Retry-After replaces the pause for this attempt only; the doubling goes on underneath.
      retryPause_ = retryPause_ <= 0.0 ? settings_.retryFirstSeconds
                                       : std::min(retryPause_ * 2.0, settings_.retryMaxSeconds);
      const double pause = answer.retryAfterSeconds > 0 ? static_cast<double>(answer.retryAfterSeconds) : retryPause_;
      nextRetry_ = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(pause));
    }
    // The generation check protects a newer state: after a logout during the transfer, these
    // fields no longer belong to the session that failed.
    if (sessionOver && generation == sessionGeneration_) {
      // Neither the session nor the access token is good any more: signed out until the next login.
      sessionToken_.clear();
      sessionUser_.clear();
      accessToken_.clear();
      ++sessionGeneration_;
      OnMain([this] {
        authenticated_ = false;
        userId_.clear();
        Log::Warning("Backend session ended: sign in again");
      });
    }
    ReportOutboxProblem();
  }
  if (callback) OnMain([callback, answer] { callback(answer); });
}

bool HttpBackendClient::Flush(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  nextRetry_ = SteadyClock::now();
  wake_.notify_all();
  const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(seconds));
  // An empty session token ends the wait early, because nothing in the outbox can be sent without
  // a session.
  const auto done = [this] {
    return stop_ || sessionToken_.empty() || (tasks_.empty() && !sending_ && outbox_.Count(sessionUser_) == 0);
  };
  // Each failed attempt sets a pause; a quitting game tries again until its time is up.
  while (!done() && SteadyClock::now() < deadline) {
    // Waiting releases mutex_, which the worker needs to make progress. The 250 ms limit also lets
    // this loop notice a new retry pause and cut it, say from 60 s to 250 ms.
    drained_.wait_until(lock, std::min(deadline, SteadyClock::now() + std::chrono::milliseconds(250)));
    if (!sending_ && nextRetry_ > SteadyClock::now()) {
      nextRetry_ = SteadyClock::now() + std::chrono::milliseconds(250);
      wake_.notify_all();
    }
  }
  return outbox_.Count(sessionUser_) == 0;
}

void HttpBackendClient::RetryNow() {
  std::lock_guard<std::mutex> lock(mutex_);
  nextRetry_ = SteadyClock::now();
  wake_.notify_all();
}

std::size_t HttpBackendClient::outboxSize() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outbox_.size();
}

}  // namespace zoomix
