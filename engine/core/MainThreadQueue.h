// MainThreadQueue: how a service hands its results to the game. Post() queues a piece of work; the
// queue runs it on the main thread at the start of the next frame (the first BeforeUpdate step,
// before pointer input is dispatched), in the order posted, and never inside the Post call itself.
// Work posted while the queue runs waits for the frame after, so a callback that posts again cannot
// keep a frame from ending.
//
//   MainThreadQueue::Post([this] { OnAdClosed.Invoke(); });   // the listeners hear it next frame
//
// Post is safe from any thread. The queue's frame step is registered by the first Post made on the
// main thread (and again after Engine::Reset); a service whose worker thread posts calls Attach()
// from the main thread when it starts. Engine::Reset throws away work still queued for the old game.
#pragma once
#include <cstddef>
#include <functional>

namespace zoomix {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Registers the frame step now (call on the main thread).
  static void Attach();
  // Work waiting for the next frame.
  static std::size_t pendingCount();
};

}  // namespace zoomix
