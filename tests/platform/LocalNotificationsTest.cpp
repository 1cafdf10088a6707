// The desktop reminder service: reminders kept in the schedule file until due or cancelled, due
// ones shown once and dropped, a delay in the past due at once, and no notification service
// leaving a log line and nothing broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "platform/notifications/DesktopNotifier.h"
#include "platform/notifications/LocalNotifications.h"

namespace zoomix {
namespace {

constexpr std::int64_t kStart = 638'461'440'000'000'000LL;  // 2024-03-14 10:00:00 UTC

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zoomix-notify-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Clock::SetFixed(kStart);
  }
  void TearDown() override {
    Clock::SetSource(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string Path() const { return (dir_ / "notifications.json").string(); }
  nlohmann::json Stored() const { return nlohmann::json::parse(*Files::ReadAllText(Path())); }
  static LocalNotification Reminder(std::int32_t id, double delay) {
    LocalNotification n;
    n.id = id;
    n.message = "come back " + std::to_string(id);
    n.delaySeconds = delay;
    return n;
  }
  std::filesystem::path dir_;
};

TEST_F(LocalNotificationsTest, RemindersWaitInTheFileAreShownOnceWhenDueAndCancelledAllAtOnce) {
  std::vector<std::string> shown;
  LocalNotificationService service(Path(), [&](const LocalNotification& n, std::string*) {
    shown.push_back(n.message);
    return true;
  });
  service.SendNotification(Reminder(1, 7200));
  service.SendNotification(Reminder(2, -30));  // in the past: due at once
  service.SendNotification(Reminder(3, 3600));
  ASSERT_EQ(Stored().size(), 3u);
  EXPECT_EQ(Stored()[0]["channel"], "default");
  EXPECT_EQ(Stored()[0]["due"], std::to_string(kStart + 7200 * kTicksPerSecond));
  EXPECT_EQ(Stored()[1]["due"], std::to_string(kStart));

  EXPECT_EQ(service.ShowDue(kStart), 1);
  EXPECT_EQ(service.ShowDue(kStart + 3600 * kTicksPerSecond), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"come back 2", "come back 3"}));
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0]["id"], 1);
  EXPECT_EQ(service.ShowDue(kStart + 3600 * kTicksPerSecond), 0);

  service.CancelAllNotifications();
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(service.ShowDue(kStart + 100 * 3600 * kTicksPerSecond), 0);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(LocalNotificationsTest, WithoutANotificationServiceADueReminderIsLoggedAndDropped) {
  // No session bus: the desktop notifier says so and starts none.
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string keep = saved ? saved : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  std::string error;
  EXPECT_FALSE(DesktopNotifier::Show("Zoomix", "Zoomix", "hello", true, &error));
  EXPECT_NE(error.find("no session bus"), std::string::npos) << error;

  std::vector<std::string> lines;
  const auto id = Log::AddListener([&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
  {
    LocalNotificationService service(Path());  // the desktop presenter
    service.StartDelivery();
    service.SendNotification(Reminder(5, 0));
    // The worker shows it at once (here: fails to, and logs); the main thread only waits.
    for (int i = 0; i < 200 && !service.Pending().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(service.Pending().empty());
  }
  Log::RemoveListener(id);
  if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  bool logged = false;
  for (const std::string& l : lines) logged = logged || l.find("Reminder 5 not shown") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace zoomix
