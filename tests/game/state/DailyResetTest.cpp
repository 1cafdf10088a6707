// The clock conventions and the daily reset at UTC midnight, the day test of the day-bound offers
// and the frame-rate setting.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/progress/AchievementManager.h"
#include "game/state/CheckDateManager.h"
#include "game/state/InternalSetting.h"
#include "game/state/UtcTime.h"
#include "game/screens/Utils.h"
#include "tests/game/state/StateTestSupport.h"

namespace zoomix {
namespace {

// Each test pins the clock with SetNow, puts components into an empty scene and drives them by
// hand with Engine::Frame, so midnight comes when the test moves the clock and not by waiting.
// Resets are counted by listeners on CheckDateManager's static new-day event. SetUp loads the
// scene before a test creates objects, and TearDown drops the listeners before the base class and
// the scene are torn down.
class DailyResetTest : public test::StateTest {
 protected:
  void SetUp() override {
    test::StateTest::SetUp();
    SceneManager::RegisterScene(0, "test", [](Scene&) {});
    SceneManager::LoadScene(0);
    SceneManager::ProcessPending();
  }
  void TearDown() override {
    // The listeners capture a test's local counter by reference and the event is static, so one
    // left behind would write to a dead variable in a later test.
    CheckDateManager::OnNewDay().RemoveAllListeners();
    test::StateTest::TearDown();
    SceneManager::Reset();
  }
  void SetNow(int day, int hour, int minute, int second) {
    Clock::SetFixed(Clock::FromCivil(2024, 5, day, hour, minute, second));
  }
};

TEST_F(DailyResetTest, ClockConventions) {
  SetNow(17, 23, 59, 30);
  EXPECT_DOUBLE_EQ(CheckDateManager::CalculateTimeToNextDay(), 30.0);
  SetNow(18, 0, 0, 0);
  // Exactly at midnight the wait is a whole day, not 0; a zero here would make the reset due again
  // at once.
  EXPECT_DOUBLE_EQ(CheckDateManager::CalculateTimeToNextDay(), 86400.0);
  EXPECT_EQ(Utils::GetCurrentTimestamp(), 1'715'990'400);  // 2024-05-18T00:00:00Z
  EXPECT_EQ(UtcTime::HourOf(Clock::FromCivil(2024, 5, 18, 7, 59, 59)), 7);
  // Dates are counted, not elapsed time: two minutes across midnight give 1. The next check
  // crosses 29 February of a leap year, hence 2.
  EXPECT_EQ(UtcTime::DaysBetween(Clock::FromCivil(2024, 5, 17, 23, 59, 0), Clock::FromCivil(2024, 5, 18, 0, 1, 0)), 1);
  EXPECT_EQ(UtcTime::DaysBetween(Clock::FromCivil(2024, 2, 28), Clock::FromCivil(2024, 3, 1)), 2);
  // Surrounding spaces and one leading sign are accepted; trailing letters, a second sign, empty
  // text and a number too large for 64 bits give no value.
  EXPECT_EQ(UtcTime::ParseTicks(" 638514144000000000 "), 638514144000000000LL);
  EXPECT_FALSE(UtcTime::ParseTicks("12x"));
  EXPECT_EQ(UtcTime::ParseTicks("+12"), 12);
  EXPECT_FALSE(UtcTime::ParseTicks("+-12"));
  EXPECT_FALSE(UtcTime::ParseTicks(""));
  EXPECT_FALSE(UtcTime::ParseTicks("99999999999999999999"));
  EXPECT_EQ(UtcTime::ParseTicksOr("junk", 0), 0);
}

TEST_F(DailyResetTest, NewDayMeansLaterAndOnAnotherDate) {
  SetNow(17, 0, 0, 5);
  // Only six seconds have passed, but the date has changed.
  EXPECT_TRUE(CheckDateManager::IsNewDay(Clock::FromCivil(2024, 5, 16, 23, 59, 59)));
  EXPECT_FALSE(CheckDateManager::IsNewDay(Clock::FromCivil(2024, 5, 17, 0, 0, 1)));
  EXPECT_FALSE(CheckDateManager::IsNewDay(Clock::FromCivil(2024, 5, 18, 9, 0, 0)));  // a login in the future
  // A month later on the same day of the month is still a new day.
  EXPECT_TRUE(CheckDateManager::IsNewDay(Clock::FromCivil(2024, 4, 17, 12, 0, 0)));
}

TEST_F(DailyResetTest, ResetsAtMidnightOnceAndAgainTheNextDay) {
  SetNow(17, 23, 59, 30);
  int resets = 0;
  CheckDateManager::OnNewDay().AddListener([&] { ++resets; });
  GameObject* go = GameObject::Create("managers");
  auto* achievements = go->AddComponent<AchievementManager>();
  go->AddComponent<CheckDateManager>();
  achievements->Increment("AC16", 3);

  Engine::Frame(1.0f / 60);
  EXPECT_EQ(resets, 0);
  SetNow(18, 0, 0, 0);
  // The frame adds just 1/60 s, so the reset follows the clock's jump and not the summed frame
  // time.
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(achievements->GetAchievementStep("AC16"), 0u);
  for (int i = 0; i < 5; ++i) Engine::Frame(1.0f / 60);
  EXPECT_EQ(resets, 1);

  // A return from the background restarts the wait instead of adding a second one.
  Engine::SendApplicationPause(true);
  // Two resumes in a row: if each left its own wait running, the next midnight would bring the
  // count to 3 instead of 2.
  Engine::SendApplicationPause(false);
  Engine::SendApplicationPause(false);
  SetNow(19, 0, 0, 1);
  Engine::Frame(1.0f / 60);
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(resets, 2);
}

TEST_F(DailyResetTest, NoResetOnceTheObjectIsInactive) {
  SetNow(17, 23, 59, 30);
  int resets = 0;
  CheckDateManager::OnNewDay().AddListener([&] { ++resets; });
  GameObject* go = GameObject::Create("dates");
  go->AddComponent<CheckDateManager>();
  Engine::Frame(1.0f / 60);
  // The frame before this ran the component while active; switching it off before midnight must
  // keep the reset from firing.
  go->SetActive(false);
  SetNow(18, 0, 0, 0);
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(resets, 0);
}

TEST_F(DailyResetTest, InternalSettingSetsSixtyFramesAndStaysSingle) {
  // Starting from 30 shows that the 60 read below was set by the component.
  Engine::SetTargetFrameRate(30);
  GameObject* first = GameObject::Create("settings");
  first->AddComponent<InternalSetting>();
  GameObject* second = GameObject::Create("settings2");
  second->AddComponent<InternalSetting>();
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(Engine::targetFrameRate(), 60);
  EXPECT_EQ(InternalSetting::Instance(), first->GetComponent<InternalSetting>());
  EXPECT_EQ(GameObject::Find("settings2"), nullptr);
}

}  // namespace
}  // namespace zoomix
