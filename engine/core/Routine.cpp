// The Routine coroutine type and its awaitables; the scheduling lives in RoutineScheduler.cpp.
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace zoomix {

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this test a self-move would destroy the very frame it has to keep.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) {
  if (!handle_ || handle_.done()) return awaiting;  // nothing to run: carry on at once
  RoutineState* state = RoutineScheduler::Current();
  // The no-op handle returns control to the scheduler's Resume, which then removes the cancelled
  // chain.
  if (state && state->cancelled) return std::noop_coroutine();  // stopped: run none of the callee
  handle_.promise().state = state;
  handle_.promise().continuation = awaiting;
  // The callee is now the innermost frame; FinalAwaiter sets leaf back to the caller.
  if (state) state->leaf = handle_;
  return handle_;  // symmetric transfer: nesting depth costs no stack
}

// Runs as a routine ends. A nested one passes control to the routine awaiting it; the root marks
// the chain finished, and the scheduler frees it once control is back there.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(handle_type h) noexcept {
  promise_type& p = h.promise();
  RoutineState* state = p.state;
  if (p.continuation) {
    if (state && state->cancelled) return std::noop_coroutine();
    if (state) state->leaf = p.continuation;
    return p.continuation;
  }
  if (state) state->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Write(LogType::Exception, "Routine ended by an exception: " + what);
  // FinalAwaiter runs next and sees this mark, so no awaiting routine is resumed and the scheduler
  // removes the whole chain.
  if (state) state->cancelled = true;
}

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(id_); }

void NextFrame::await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::Suspend(h, RoutineWait::NextFrame); }

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::Suspend(h, RoutineWait::Seconds, seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::Suspend(h, RoutineWait::Until);
  // Set after Suspend, which clears the predicate; in the other order none would be left, and a
  // wait without one ends on the next frame.
  if (RoutineState* s = RoutineScheduler::Current()) s->predicate = predicate;
}

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::Suspend(h, RoutineWait::FixedUpdate);
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::Suspend(h, RoutineWait::EndOfFrame);
}

}  // namespace zoomix
