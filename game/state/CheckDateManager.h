// CheckDateManager: the daily reset of the gameplay scene. From its creation, and again each time
// the app returns from the background, a routine waits for the next UTC midnight of the wall clock,
// then resets the day-bound counters (ResetData raises OnNewDay; the achievements reset "AC16"
// inside its current level there), and waits for the next one. A day change while the app is in
// the background is left to the managers' own start-of-scene tests (IsNewDay).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class CheckDateManager : public Component, public Singleton<CheckDateManager> {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Seconds from UTC now to the next UTC midnight.
  static double CalculateTimeToNextDay();
  // Resets the day-bound offers of the managers of the running scene; a missing one is skipped.
  static void ResetData();
  // The day test of the day-bound managers at scene start: UTC now is later than `lastLoginTicks`
  // and falls on another UTC date.
  static bool IsNewDay(std::int64_t lastLoginTicks);

  // Raised by ResetData: every day-bound counter above the state (offers, "AC16") listens here.
  static Event<>& OnNewDay();

 private:
  void RestartDailyRoutine();
  Routine DailyRoutine();

  RoutineHandle dailyRoutine_;
};

}  // namespace zoomix
