/*
 * Work from any thread goes onto one mutex-guarded list, and a frame hook drains that list on the
 * main thread. The hook is created on first use and must be registered from the main thread, by
 * Post or Attach, before anything runs. The same hook carries the function that empties the list
 * without running it.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Log.h"

namespace zoomix {
namespace {

struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
};

QueueState& State() {
  static auto* state = new QueueState();
  return *state;
}

// Static initialisation runs on the thread that starts the program: the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

void RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    // The lock covers only the swap, so a callback can call Post without deadlocking on this
    // non-recursive mutex; its new work lands in the emptied list.
    batch.swap(State().pending);
  }
  for (std::function<void()>& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, std::string("a queued service callback threw: ") + e.what());
    } catch (...) {
      Log::Write(LogType::Exception, "a queued service callback threw");
    }
  }
}

void DropPending() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().pending.clear();
}

// First of the frame's BeforeUpdate steps, so results are in before input and Update see the frame.
FrameHook& Hook() {
  static auto* hook = new FrameHook(FramePhase::BeforeUpdate, std::numeric_limits<int>::min(), RunPending, DropPending);
  return *hook;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().pending.push_back(std::move(work));
  }
  // A Post from another thread only queues; the work waits until the main thread has registered
  // the hook.
  if (std::this_thread::get_id() == kMainThread) Hook().Ensure();
}

void MainThreadQueue::Attach() { Hook().Ensure(); }

std::size_t MainThreadQueue::pendingCount() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().pending.size();
}

}  // namespace zoomix
