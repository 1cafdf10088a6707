// Internal to engine/core: the running routines, what each waits for, and the frame phases that
// resume them. Game code starts and stops routines through Component.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace zoomix {

class Component;

enum class RoutineWait { None, NextFrame, Seconds, Until, FixedUpdate, EndOfFrame };

struct RoutineState {
  std::uint64_t id = 0;
  ObjectRegistry::Id owner{};
  Routine::handle_type root{};        // owns the chain: awaited routines live in their caller's frame
  std::coroutine_handle<> leaf{};     // the innermost routine of the chain, where it is suspended
  RoutineWait wait = RoutineWait::None;
  double untilTime = 0.0;             // Seconds: game time to reach
  std::function<bool()> predicate;    // Until
  std::uint64_t ownerCheckedAt = ~std::uint64_t{0};  // structure count its owner was last found able to run at
  std::int64_t suspendFrame = 0;      // frame waits resume only in a later frame
  std::uint64_t waitSerial = 0;       // counts suspensions: tells a current wait-list entry from a stale one
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(std::uint64_t id, const Component* owner = nullptr);
  static void StopAllOf(const Component* owner);
  static bool IsRunning(std::uint64_t id);
  static std::size_t Count();

  static void ResumeFixedWaits();
  static void ResumeFrameWaits();
  static void ResumeEndOfFrameWaits();
  // Ends every routine (engine reset).
  static void Clear();

  // The chain being resumed right now (awaitables record their wait on it).
  static RoutineState* Current();
  static void Forget(Component* owner);  // one routine of the owner ended
  // Records the wait of the current chain (`seconds` for RoutineWait::Seconds).
  static void Suspend(std::coroutine_handle<> h, RoutineWait wait, double seconds = 0.0);
};

}  // namespace zoomix
