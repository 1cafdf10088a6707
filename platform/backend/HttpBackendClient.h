// HttpBackendClient: the BackendClient that talks to zoomix-cloud over HTTP(S). One worker thread
// sends everything in order: the connects, the one-time requests, and the durable requests of the
// outbox (Outbox), which it sends again with a growing pause (1 s doubling to 60 s, or the
// server's Retry-After) until the server takes or refuses them. An expired session is renewed with
// the kept access token and the request sent again. Every callback is queued to the main thread.
//
// A durable request's callback hears its first answer, also a failure after which the request
// stays in the outbox, so the caller can tell the player that the server is not reachable; the
// later delivery is silent.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendConnection.h"
#include "platform/backend/Outbox.h"

namespace zoomix {

struct BackendClientSettings {
  ConnectionSettings connection;
  std::string outboxPath;        // empty: durable requests are kept in memory only
  double retryFirstSeconds = 1.0;
  double retryMaxSeconds = 60.0;
};

class HttpBackendClient : public BackendClient {
 public:
  // Reads the outbox file; call on the main thread.
  explicit HttpBackendClient(BackendClientSettings settings);
  // Stops the worker after the request under way (bounded by the timeouts); the outbox stays.
  ~HttpBackendClient() override;

  bool IsAuthenticated() const override;
  std::string UserId() const override;
  void Connect(const std::string& accessToken, AuthCallback callback) override;
  void Logout() override;
  void SendEvent(const std::string& eventKey, const nlohmann::json& attributes, Durability durability,
                 AnswerCallback callback) override;
  void UploadAnalytics(const nlohmann::json& events, AnswerCallback callback) override;
  bool Flush(double seconds) override;

  // Sends waiting durable requests now instead of at their next retry time.
  void RetryNow();
  // Durable requests waiting in the outbox (all users).
  std::size_t outboxSize() const;

 private:
  void Run();
  void SendDurable(const OutboxEntry& entry);
  AuthenticationResponse DoConnect(const std::string& accessToken);
  // Posts to the main thread, unless the client is gone by then.
  void OnMain(std::function<void()> work);
  void Enqueue(const std::string& path, nlohmann::json body, Durability durability, AnswerCallback callback);
  void ReportOutboxProblem();  // with the lock held

  BackendClientSettings settings_;
  std::unique_ptr<BackendConnection> connection_;  // worker thread only
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  // Main thread only.
  bool authenticated_ = false;
  std::string userId_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  bool stop_ = false;
  std::deque<std::function<void()>> tasks_;     // run in order on the worker
  Outbox outbox_;
  std::map<std::uint64_t, AnswerCallback> firstAnswer_;  // outbox id -> callback of its first answer
  std::string sessionToken_;                    // worker's view of the session
  std::string sessionUser_;
  std::string accessToken_;
  std::uint64_t sessionGeneration_ = 0;         // raised by every logout: stale connects are dropped
  double retryPause_ = 0.0;
  std::chrono::steady_clock::time_point nextRetry_{};
  bool sending_ = false;

  std::thread worker_;
};

}  // namespace zoomix
