/*
 * Turns a Get or PostForm call into a task that, outside the browser, one worker runs in the order
 * queued, so a slow request delays those behind it. Both calls go through Enqueue, which splits
 * the address first; a refusal and a real answer leave by the same deliver function. The mutex
 * guards the queue and the stop flag, while replies still waiting share the alive flag and so can
 * outlive the object.
 */
#include "platform/backend/WebRequests.h"

#include "engine/core/MainThreadQueue.h"

namespace zoomix {

WebRequests& WebRequests::Shared() {
  static WebRequests shared;
  return shared;
}

// The browser build has no threads: its requests run at once (and fail at once: it plays offline,
// see platform/web/BackendConnectionBrowser.cpp); the replies still come at the next frame.
#ifdef __EMSCRIPTEN__
WebRequests::WebRequests() {}
#else
// The class declares worker_ last, so the mutex, condition variable and queue exist before the
// thread uses them.
WebRequests::WebRequests() : worker_([this] { Run(); }) {}
#endif

WebRequests::~WebRequests() {
  *alive_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::optional<BackendAddress> WebRequests::SplitUrl(const std::string& url, std::string& path, std::string& error) {
  const auto scheme = url.find("://");
  const auto slash = scheme == std::string::npos ? std::string::npos : url.find_first_of("/?#", scheme + 3);
  path = slash == std::string::npos ? "/" : url.substr(slash);
  if (path.front() != '/') path = "/" + path;
  for (unsigned char c : path) {
    if (c <= ' ' || c == 0x7f) {  // would break the request line
      error = "has a space or control character in its path";
      return std::nullopt;
    }
  }
  return BackendAddress::Parse(url.substr(0, slash), error);
}

void WebRequests::Get(const std::string& url, ReplyCallback callback) {
  Enqueue(url, [](BackendConnection& connection, const std::string& path) { return connection.Get(path); },
          std::move(callback));
}

void WebRequests::PostForm(const std::string& url, FormFields fields, ReplyCallback callback) {
  Enqueue(url,
          [fields = std::move(fields)](BackendConnection& connection, const std::string& path) {
            return connection.PostForm(path, fields);
          },
          std::move(callback));
}

void WebRequests::Enqueue(const std::string& url, Send send, ReplyCallback callback) {
  MainThreadQueue::Attach();  // the replies come from the worker
  auto deliver = [alive = alive_, callback = std::move(callback)](RawReply reply) {
    MainThreadQueue::Post([alive, callback, reply = std::move(reply)] {
      if (*alive && callback) callback(reply);
    });
  };
  std::string path, error;
  const std::optional<BackendAddress> address = SplitUrl(url, path, error);
  if (!address) {
    RawReply refused;
    refused.error = "the address \"" + url + "\" " + error + "; nothing was sent";
    deliver(std::move(refused));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The connection is built inside the task, so no connection state passes from one request to
    // the next.
    tasks_.push_back([address = *address, path, send = std::move(send), deliver = std::move(deliver)] {
      ConnectionSettings settings;
      settings.address = address;
      BackendConnection connection(settings);
      deliver(send(connection, path));
    });
  }
#ifdef __EMSCRIPTEN__
  std::function<void()> task = std::move(tasks_.back());
  tasks_.pop_back();
  task();
#else
  wake_.notify_all();
#endif
}

void WebRequests::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    // Stopping wins over waiting work: tasks still queued are dropped unsent.
    if (stop_) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked while the request runs, or Enqueue would block the main thread until the server
    // answered.
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace zoomix
