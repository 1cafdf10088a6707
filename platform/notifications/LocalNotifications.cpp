#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "platform/notifications/DesktopNotifier.h"

namespace zoomix {

namespace {

bool ShowOnDesktop(const LocalNotification& n, std::string* error) {
  return DesktopNotifier::Show("Zoomix", n.title.empty() ? "Zoomix" : n.title, n.message, n.sound, error);
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::string schedulePath, Presenter presenter)
    : path_(std::move(schedulePath)), presenter_(presenter ? std::move(presenter) : Presenter(ShowOnDesktop)) {}

LocalNotificationService::~LocalNotificationService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LocalNotificationService::SendNotification(const LocalNotification& notification) {
  // A delay that is not a number, or negative, would be in the past: it is due at once.
  const double delay = std::isfinite(notification.delaySeconds) ? std::max(0.0, notification.delaySeconds) : 0.0;
  ScheduledNotification s;
  s.notification = notification;
  s.notification.delaySeconds = delay;
  s.dueUtcTicks = Clock::UtcNow() + static_cast<std::int64_t>(delay * static_cast<double>(kTicksPerSecond));
  s.dueSystem = std::chrono::system_clock::now() +
                std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(delay));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(s));
    SaveLocked();
  }
  changed_.notify_all();
}

void LocalNotificationService::CancelAllNotifications() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    SaveLocked();
  }
  changed_.notify_all();
}

std::vector<ScheduledNotification> LocalNotificationService::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_;
}

int LocalNotificationService::ShowDue(std::int64_t nowUtcTicks) {
  std::vector<LocalNotification> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->dueUtcTicks <= nowUtcTicks) {
        due.push_back(it->notification);
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    if (!due.empty()) SaveLocked();
  }
  for (const LocalNotification& n : due) Present(n);
  return static_cast<int>(due.size());
}

void LocalNotificationService::Present(const LocalNotification& n) {
  std::string error;
  if (!presenter_(n, &error)) Log::Info("Reminder " + std::to_string(n.id) + " not shown (" + error + "): " + n.message);
}

void LocalNotificationService::StartDelivery() {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: reminders stay in the schedule file, shown by no one while
  // the page is open (a page has no system notifications of its own here).
  return;
#endif
  if (worker_.joinable()) return;
  worker_ = std::thread([this] { Deliver(); });
}

// The worker: sleeps until the earliest due time (or a change), then shows what is due by the
// system clock. It reads nothing of the game, so a paused main loop does not stop it.
void LocalNotificationService::Deliver() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (pending_.empty()) {
      changed_.wait(lock);
      continue;
    }
    auto earliest = std::min_element(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
      return a.dueSystem < b.dueSystem;
    });
    // A copy: the list may change (and move) while the thread waits.
    const std::chrono::system_clock::time_point due = earliest->dueSystem;
    if (std::chrono::system_clock::now() < due) {
      changed_.wait_until(lock, due);
      continue;
    }
    LocalNotification n = earliest->notification;
    pending_.erase(earliest);
    SaveLocked();
    lock.unlock();
    Present(n);
    lock.lock();
  }
}

std::string LocalNotificationService::ScheduleText(const std::vector<ScheduledNotification>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const ScheduledNotification& s : list) {
    out.push_back({{"id", s.notification.id},
                   {"title", s.notification.title},
                   {"message", s.notification.message},
                   {"channel", s.notification.channel},
                   {"sound", s.notification.sound},
                   {"due", std::to_string(s.dueUtcTicks)}});
  }
  return out.dump(1);
}

void LocalNotificationService::SaveLocked() {
  std::string error;
  if (!Files::WriteAtomically(path_, ScheduleText(pending_), true, &error)) {
    Log::Warning("The reminder schedule could not be written to " + path_ + ": " + error);
  }
}

}  // namespace zoomix
