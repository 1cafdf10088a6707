// WebRequests: general requests to a game server at a full address ("https://host/path?query"),
// sent one at a time on a worker thread. Every reply is handed to the main thread at the start of
// a frame after the call (MainThreadQueue), never inside it. The address follows the backend's
// rules (BackendAddress): HTTPS with the server's certificate checked, plain HTTP only to this
// machine; an address that breaks them is not sent and gets a reply that did not arrive.
//
//   WebRequests::Shared().Get("http://127.0.0.1:8460/items", [](const RawReply& reply) { ... });
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/BackendAddress.h"
#include "platform/backend/BackendConnection.h"

namespace zoomix {

class WebRequests {
 public:
  using ReplyCallback = std::function<void(const RawReply&)>;

  // The game's one sender; its worker stops when the program ends.
  static WebRequests& Shared();

  WebRequests();
  // Stops the worker after the request under way (bounded by the timeouts); later replies are dropped.
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Call on the main thread.
  void Get(const std::string& url, ReplyCallback callback);
  void PostForm(const std::string& url, FormFields fields, ReplyCallback callback);

  // The server part of a full address and, in `path`, the rest ("/" when there is none); none (and
  // `error` says why) for an address the backend's rules refuse.
  static std::optional<BackendAddress> SplitUrl(const std::string& url, std::string& path, std::string& error);

 private:
  using Send = std::function<RawReply(BackendConnection&, const std::string& path)>;
  void Enqueue(const std::string& url, Send send, ReplyCallback callback);
  void Run();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::deque<std::function<void()>> tasks_;
  std::thread worker_;
};

}  // namespace zoomix
