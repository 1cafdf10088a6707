// Routines: C++20 coroutines driven by the game clock, started with Component::StartCoroutine.
//
//   Routine Blink(SpriteRenderer* r) {
//     while (true) { r->SetEnabled(!r->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   auto h = StartCoroutine(Blink(renderer));   ...   StopCoroutine(h);
//
// Awaitables: NextFrame{}, WaitForSeconds{s} (game time; 0 still waits one frame), WaitUntil{pred}
// (tested once a frame), WaitForFixedUpdate{}, WaitForEndOfFrame{}; `co_await OtherRoutine()` runs
// the other routine to its end. A routine starts at once and runs to its first wait. Stopping one
// (by handle, StopAllCoroutines, or deactivating/destroying its object) ends it without running more
// of its code; the coroutine frame is freed, so locals are destroyed. Parameters are copied into the
// coroutine frame: pass pointers or handles, never references to temporaries.
//
// Timing: NextFrame resumes after Update of the next frame; WaitForSeconds resumes after Update of the
// first frame at which game time has advanced by the seconds; WaitForFixedUpdate after the next fixed
// step; WaitForEndOfFrame after the Render callbacks of the current frame. A routine that stops
// itself (or destroys its own object) runs on to its next wait and ends there. An exception escaping a
// routine is logged and ends the whole chain.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace zoomix {

class Component;
struct RoutineState;  // scheduler bookkeeping for one running routine (Routine.cpp)

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  handle_type release() { auto h = handle_; handle_ = {}; return h; }

  // Awaiting a routine from another routine runs it to its end first.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const noexcept {}

  struct promise_type {
    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(handle_type h) noexcept;
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    RoutineState* state = nullptr;                 // the running chain this frame belongs to
    std::coroutine_handle<> continuation = {};     // the routine awaiting this one, if any
  };

 private:
  handle_type handle_{};
};

// A handle to a started routine; copyable; stale handles are harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t id_ = 0;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }  // tested from the next frame on
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace zoomix
