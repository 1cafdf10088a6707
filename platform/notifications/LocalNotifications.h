// Local reminders on a desktop: the phone's local-notification scheduler (send with a delay, cancel
// all) as a service of the data folder. Every pending reminder is kept in a schedule file (written
// safely: temporary file, rename, ".bak"), and while the game runs, minimised or in the background,
// a worker thread wakes at the next due time and shows it as a desktop notification
// (DesktopNotifier). Without a notification service a due reminder is logged and dropped; nothing
// fails. Times in the file are UTC ticks of the game's wall clock; the worker waits by the system
// clock, so it needs nothing from the main thread.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zoomix {

struct LocalNotification {
  std::int32_t id = 0;
  std::string title;
  std::string message;
  double delaySeconds = 0.0;  // from the moment it is sent; negative counts as 0
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string channel = "default";
  std::string smallIcon;
  std::string largeIcon;
};

struct ScheduledNotification {
  LocalNotification notification;
  std::int64_t dueUtcTicks = 0;
  std::chrono::system_clock::time_point dueSystem;
};

// What the game sees of the scheduler.
class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  virtual void SendNotification(const LocalNotification& notification) = 0;
  virtual void CancelAllNotifications() = 0;
};

class LocalNotificationService : public NotificationScheduler {
 public:
  // Shows one reminder; false when it could not be shown (`error` says why).
  using Presenter = std::function<bool(const LocalNotification&, std::string* error)>;

  // `schedulePath`: the schedule file. `presenter` defaults to the desktop notification service.
  explicit LocalNotificationService(std::string schedulePath, Presenter presenter = {});
  ~LocalNotificationService() override;
  LocalNotificationService(const LocalNotificationService&) = delete;
  LocalNotificationService& operator=(const LocalNotificationService&) = delete;

  void SendNotification(const LocalNotification& notification) override;
  void CancelAllNotifications() override;

  // Shows and drops every reminder due by `nowUtcTicks`; how many came due.
  int ShowDue(std::int64_t nowUtcTicks);
  // Starts the thread that shows reminders when they come due (a game run; tests call ShowDue).
  void StartDelivery();

  std::vector<ScheduledNotification> Pending() const;
  const std::string& schedulePath() const { return path_; }
  // The schedule file's text for a list (JSON array of {id, title, message, channel, sound, due}).
  static std::string ScheduleText(const std::vector<ScheduledNotification>& list);

 private:
  void SaveLocked();
  void Deliver();
  void Present(const LocalNotification& n);

  std::string path_;
  Presenter presenter_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ScheduledNotification> pending_;
  std::thread worker_;
  bool stopping_ = false;
};

}  // namespace zoomix
