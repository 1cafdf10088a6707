#include "game/state/CheckDateManager.h"

#include "game/state/UtcTime.h"

namespace zoomix {

void CheckDateManager::Awake() {
  if (!ClaimInstance(DuplicateRemoval::Component)) return;
  RestartDailyRoutine();
}

void CheckDateManager::OnDestroy() { ReleaseInstance(); }

void CheckDateManager::OnApplicationPause(bool paused) {
  if (!paused) RestartDailyRoutine();
}

void CheckDateManager::RestartDailyRoutine() {
  StopCoroutine(dailyRoutine_);
  dailyRoutine_ = StartCoroutine(DailyRoutine());
}

Routine CheckDateManager::DailyRoutine() {
  while (true) {
    // Waits on the wall clock rather than adding up frame time: frame deltas are clamped after a
    // stall, and a day counted in frames would end late.
    const std::int64_t midnight = UtcTime::NextMidnight(UtcTime::NowTicks());
    co_await WaitUntil{[midnight] { return UtcTime::NowTicks() >= midnight; }};
    ResetData();
  }
}

double CheckDateManager::CalculateTimeToNextDay() { return UtcTime::SecondsToNextDay(UtcTime::NowTicks()); }

void CheckDateManager::ResetData() { OnNewDay().Invoke(); }

bool CheckDateManager::IsNewDay(std::int64_t lastLoginTicks) {
  const std::int64_t now = UtcTime::NowTicks();
  return now > lastLoginTicks && UtcTime::DateOf(now) != UtcTime::DateOf(lastLoginTicks);
}

Event<>& CheckDateManager::OnNewDay() {
  static Event<> event;
  return event;
}

}  // namespace zoomix
