// NotificationService: the return reminders, for the whole app run (reached through Instance()).
// When the app goes to the background it schedules, unless the preference "notification" is 0,
// five reminders at 2, 6, 12, 24 and 72 hours ("NOTY1".."NOTY5") and one per zone of the player
// at the moment that zone's keeper reaches its offline limit ("NOTY6"); none rings at night (a
// local time from 20:00 or up to 07:59 moves to 07:00). Coming back, starting, or pausing with the
// reminders off cancels everything pending. Scheduling goes through the platform's scheduler.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class NotificationScheduler;

class NotificationService : public Component, public Singleton<NotificationService> {
 public:
  NotificationService();
  ~NotificationService() override;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // The push time for `hours` after `fromLocalTicks` (local wall time as ticks), out of the night.
  static std::int64_t CalculatePushTime(double hours, std::int64_t fromLocalTicks);
  // The text of the id; empty for an empty id.
  static std::string CheckForNull(const std::string& textID);
  // Hours until zone z's keeper reaches its offline limit at the zone's keeper level (clamped).
  static float KeeperTime(std::int32_t zoneIndex);
  // Schedules the reminders as a pause does (when the preference allows).
  void ScheduleReminders();

  // The scheduler used; the platform's local service unless a test gave another.
  NotificationScheduler* scheduler() const { return scheduler_; }
  static void SetSchedulerForTests(NotificationScheduler* scheduler) { testScheduler_ = scheduler; }
  // Local time of a UTC moment; the machine's zone unless a test set a fixed offset.
  static std::int64_t LocalTicks(std::int64_t utcTicks);
  static void SetLocalOffsetMinutesForTests(std::function<int(std::int64_t)> offset);

  static constexpr const char* kReturnTextIds[] = {"NOTY1", "NOTY2", "NOTY3", "NOTY4", "NOTY5"};
  static constexpr double kReturnHours[] = {2, 6, 12, 24, 72};
  static constexpr const char* kKeeperTextId = "NOTY6";

 private:
  std::unique_ptr<NotificationScheduler> own_;
  NotificationScheduler* scheduler_ = nullptr;
  static inline NotificationScheduler* testScheduler_ = nullptr;
};

}  // namespace zoomix
