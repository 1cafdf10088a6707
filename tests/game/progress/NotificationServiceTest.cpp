// The return reminders on the gameplay scene: scheduled on pause at their delays, moved out of the
// night, one keeper reminder per zone, cancelled on resume and at start, none when switched off.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/progress/NotificationService.h"
#include "game/record/Player.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

// Checks reminder times in two ways: a table drives the time calculation directly, and a booted
// game is paused and resumed while a recording scheduler keeps what it is given. The fixture
// installs that scheduler and a fixed local offset before the game exists, so calls made during
// the start are captured too. Recorded delays are turned back into local clock times for
// comparison.
constexpr std::int64_t kHour = 3600LL * kTicksPerSecond;

// Holds the pending reminders rather than a history: a cancel empties the list, while the counter
// keeps rising even when nothing was pending.
class RecordingScheduler : public NotificationScheduler {
 public:
  void SendNotification(const LocalNotification& n) override { sent.push_back(n); }
  void CancelAllNotifications() override {
    sent.clear();
    ++cancels;
  }
  std::vector<LocalNotification> sent;
  int cancels = 0;
};

// The result carries no zone; the caller decides whether it means UTC, as for Boot, or local time,
// as for RingTimes.
std::int64_t At(int day, int hour, int minute = 0) { return Clock::FromCivil(2024, 3, day, hour, minute); }

TEST(CalculatePushTimeTest, TimesInTheEveningOrEarlyMorningMoveTo7) {
  struct Case {
    std::int64_t from;
    double hours;
    std::int64_t expected;
  };
  // From 21:00, 2 hours gives 23:00 and 6 hours gives 03:00, so both land on 07:00 the next day.
  // 19:59 stays as it is.
  const Case cases[] = {
      {At(14, 21), 2, At(15, 7)},   {At(14, 21), 6, At(15, 7)},  {At(14, 21), 12, At(15, 9)},
      {At(14, 21), 24, At(16, 7)},  {At(14, 21), 72, At(18, 7)}, {At(14, 5), 2.5, At(14, 7)},  // 07:30 back to 07:00
      {At(14, 10), 2, At(14, 12)},  {At(14, 10), 6, At(14, 16)}, {At(14, 10), 12, At(15, 7)},
      {At(14, 10), 24, At(15, 10)}, {At(14, 10), 72, At(17, 10)}, {At(14, 17, 59), 2, At(14, 19, 59)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotificationService::CalculatePushTime(c.hours, c.from), c.expected)
        << Clock::ToCivil(c.from).hour << "h + " << c.hours;
  }
}

class NotificationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NotificationService::SetSchedulerForTests(&scheduler);
    // A fixed offset keeps the expected hours independent of the machine's time zone.
    NotificationService::SetLocalOffsetMinutesForTests([](std::int64_t) { return 60; });  // local = UTC + 1 h
  }
  void TearDown() override {
    // The game ends first, while the scheduler and offset it was booted with are still installed.
    game.reset();
    NotificationService::SetSchedulerForTests(nullptr);
    NotificationService::SetLocalOffsetMinutesForTests(nullptr);
  }
  void Boot(std::int64_t utcNow) {
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.utcNow = utcNow;
    game.emplace(options);
    game->Boot();
  }
  // When each sent reminder rings, local time.
  std::vector<std::int64_t> RingTimes(std::int64_t localNow) const {
    std::vector<std::int64_t> out;
    for (const LocalNotification& n : scheduler.sent) {
      // Delays count from the pause, so localNow must be the local time of that pause.
      out.push_back(localNow + static_cast<std::int64_t>(n.delaySeconds * static_cast<double>(kTicksPerSecond)));
    }
    return out;
  }
  RecordingScheduler scheduler;
  std::optional<GameHarness> game;
};

TEST_F(NotificationServiceTest, APauseAt9PmSchedulesOutOfTheNightAndAResumeCancels) {
  Boot(At(14, 20));  // 21:00 local
  EXPECT_GE(scheduler.cancels, 1);  // the start cancels what was pending
  PlayerManager::Instance()->Player().PlayerZones.resize(3);
  game->Pause(true);
  // Five return reminders plus one for each of the three zones.
  ASSERT_EQ(scheduler.sent.size(), 8u);
  const std::vector<std::int64_t> rings = RingTimes(At(14, 21));
  const std::vector<std::int64_t> returns(rings.begin(), rings.begin() + 5);
  EXPECT_EQ(returns, (std::vector<std::int64_t>{At(15, 7), At(15, 7), At(15, 9), At(16, 7), At(18, 7)}));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(scheduler.sent[i].message, NotificationService::CheckForNull(NotificationService::kReturnTextIds[i]));
  // One keeper reminder per zone, each with its own id; the keeper's 1 hour ends at 22:00: 07:00.
  for (std::size_t z = 5; z < 8; ++z) {
    EXPECT_EQ(scheduler.sent[z].message, NotificationService::CheckForNull("NOTY6"));
    EXPECT_EQ(rings[z], At(15, 7));
    EXPECT_EQ(scheduler.sent[z].channel, "default");
    EXPECT_TRUE(scheduler.sent[z].sound);
  }
  EXPECT_NE(scheduler.sent[0].id, scheduler.sent[7].id);
  game->Pause(false);
  EXPECT_TRUE(scheduler.sent.empty());
}

TEST_F(NotificationServiceTest, SwitchedOffAPauseSchedulesNothingAndCancelsWhatWasPending) {
  Boot(At(14, 9));
  PlayerPrefsManager::SetNOTIFICATION(0);
  // The start has already cancelled, so the pause is measured against this count.
  const int cancels = scheduler.cancels;
  game->Pause(true);
  EXPECT_TRUE(scheduler.sent.empty());
  EXPECT_EQ(scheduler.cancels, cancels + 1);
  PlayerPrefsManager::SetNOTIFICATION(1);
  game->Pause(false);
  game->Pause(true);
  // The switched-off pause added nothing, so the total comes from the second pause alone.
  EXPECT_EQ(scheduler.sent.size(), 5u + PlayerManager::Instance()->Player().PlayerZones.size());
  for (const LocalNotification& n : scheduler.sent) EXPECT_GE(n.delaySeconds, 0.0);
}

}  // namespace
}  // namespace zoomix
