/*
 * Plans local notifications when the app pauses and withdraws them when it resumes. Awake chooses
 * the scheduler; OnApplicationPause then either cancels or calls ScheduleReminders, which works
 * out each push moment in local time and hands it over as a delay. Local times here are UTC ticks
 * shifted by the zone's offset, so two of them can be subtracted directly. Nothing is scheduled
 * unless the preference equals 1.
 */
#include "game/progress/NotificationService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "game/catalog/ItemManager.h"
#include "game/localize/Localization.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "platform/notifications/LocalNotifications.h"

namespace zoomix {

namespace {

constexpr std::int64_t kTicksPerHour = 3600LL * kTicksPerSecond;
constexpr const char* kScheduleFile = "notifications.json";

// An empty function means that LocalTicks asks the clock for the machine's own offset.
std::function<int(std::int64_t)>& OffsetSource() {
  static std::function<int(std::int64_t)> source;
  return source;
}

}  // namespace

NotificationService::NotificationService() = default;
NotificationService::~NotificationService() = default;

void NotificationService::SetLocalOffsetMinutesForTests(std::function<int(std::int64_t)> offset) {
  OffsetSource() = std::move(offset);
}

std::int64_t NotificationService::LocalTicks(std::int64_t utcTicks) {
  const int minutes = OffsetSource() ? OffsetSource()(utcTicks) : Clock::LocalUtcOffsetMinutes(utcTicks);
  // An offset of 120 minutes adds 7200 seconds' worth of ticks; zones west of UTC have a negative
  // offset and subtract.
  return utcTicks + static_cast<std::int64_t>(minutes) * 60LL * kTicksPerSecond;
}

void NotificationService::Awake() {
  if (!ClaimInstance(DuplicateRemoval::GameObject)) return;
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
  if (testScheduler_) {
    // A test's scheduler is borrowed: own_ stays empty, so this object does not delete it.
    scheduler_ = testScheduler_;
  } else {
    auto local = std::make_unique<LocalNotificationService>(Paths::InData(kScheduleFile));
    local->StartDelivery();
    // Taken before the move, which leaves local empty. The pointer stays valid as long as own_
    // holds the service.
    scheduler_ = local.get();
    own_ = std::move(local);
  }
  scheduler_->CancelAllNotifications();
}

void NotificationService::OnDestroy() {
  if (Instance() != this) return;
  ReleaseInstance();
}

void NotificationService::OnApplicationPause(bool paused) {
  // Still null on a duplicate that left Awake early.
  if (!scheduler_) return;
  if (!paused || PlayerPrefsManager::NOTIFICATION() != 1) {
    scheduler_->CancelAllNotifications();
    return;
  }
  ScheduleReminders();
}

void NotificationService::ScheduleReminders() {
  if (!scheduler_ || PlayerPrefsManager::NOTIFICATION() != 1) return;
  auto send = [this](double hours, const char* textId, std::int32_t id) {
    const std::int64_t push = CalculatePushTime(hours, LocalTicks(Clock::UtcNow()));
    // A second reading of the clock, as the delay is measured from the moment of sending; never
    // in the past.
    const std::int64_t now = LocalTicks(Clock::UtcNow());
    LocalNotification n;
    n.id = id;
    n.message = CheckForNull(textId);
    n.delaySeconds = std::max(0.0, static_cast<double>(push - now) / static_cast<double>(kTicksPerSecond));
    scheduler_->SendNotification(n);
  };
  // The five return reminders get ids 1 to 5 and the zones continue from 6, so zone 0 has id 6.
  // Both constant arrays must have the same length, as one index reads them together.
  std::int32_t id = 1;
  for (std::size_t i = 0; i < std::size(kReturnHours); ++i) send(kReturnHours[i], kReturnTextIds[i], id++);
  const PlayerManager* pm = PlayerManager::Instance();
  const std::size_t zones = pm ? pm->Player().PlayerZones.size() : 0;
  for (std::size_t z = 0; z < zones; ++z) send(KeeperTime(static_cast<std::int32_t>(z)), kKeeperTextId, id++);
}

std::int64_t NotificationService::CalculatePushTime(double hours, std::int64_t fromLocalTicks) {
  // Infinity and NaN count as 0 hours, because llround has no usable result for them.
  const double safeHours = std::isfinite(hours) ? hours : 0.0;
  std::int64_t t = fromLocalTicks + static_cast<std::int64_t>(std::llround(safeHours * static_cast<double>(kTicksPerHour)));
  // 15:30 plus 6 hours is 21:30 and becomes 07:00 the next day; 22:00 plus 6 hours is 04:00 and
  // becomes 07:00 of that same morning. 15:30 plus 2 hours stays at 17:30.
  const int hour = Clock::ToCivil(t).hour;
  if (hour >= 20) {
    t = Clock::DatePart(t) + kTicksPerDay + 7 * kTicksPerHour;
  } else if (hour <= 7) {
    // Up to 07:59 goes back to 07:00 of the same day, as the quiet-hours rule is written.
    t = Clock::DatePart(t) + 7 * kTicksPerHour;
  }
  return t;
}

std::string NotificationService::CheckForNull(const std::string& textID) {
  if (textID.empty()) return "";
  const Localization* texts = Localization::Instance();
  // Without a localization the id itself serves as the text.
  return texts ? texts->GetText(textID) : textID;
}

float NotificationService::KeeperTime(std::int32_t zoneIndex) {
  const PlayerManager* pm = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!pm || !items || zoneIndex < 0) return 0.0f;
  const auto& zones = pm->Player().PlayerZones;
  const auto& gardener = items->powerUpData().gardener;
  const auto z = static_cast<std::size_t>(zoneIndex);
  if (z >= zones.size() || z >= gardener.size() || gardener[z].empty()) return 0.0f;
  // The row was checked to be non-empty above, so the upper bound is at least 0, as clamp
  // requires. Level 9 in a row of five entries reads index 4.
  const std::size_t level = static_cast<std::size_t>(std::clamp<std::int32_t>(
      zones[z].gardenerLevel, 0, static_cast<std::int32_t>(gardener[z].size()) - 1));
  // The keeper table holds seconds.
  return gardener[z][level] / 3600.0f;
}

}  // namespace zoomix
