// The testers' time panel and hello-world panel on the fixture content (developer builds): the time
// away added at start and on focus with "Played" capped by the keeper, one second a second, the
// skip-time and add-money inputs, the duration format, and the hello-world button.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/support/GameHarness.h"

#include "game/debug/SkipTimeManager.h"
#include "game/debug/Test.h"

namespace zoomix {
namespace {

std::int64_t Stored(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

TEST(SkipTimeManagerTest, TimeAwayIsAddedAtStartWithPlayedCappedByTheKeeper) {
  GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
  game.Boot();
  game.Step(3.0f);
  game.Quit();  // stamps the time left and stores both counters
  game.SetUtcNow(game.utcNow() + 2 * 3600 * kTicksPerSecond);
  game.Restart();
  const std::int64_t played = Stored(PlayerPrefsManager::PLAYED_TIME());
  const std::int64_t total = Stored(PlayerPrefsManager::PLAYED_OFFLINE_TIME());
  SkipTimeManager* panel = game.Find<SkipTimeManager>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->playedAndOfflineTime, total + 7200);
  EXPECT_EQ(panel->playedTime, played + 3600);  // zone 0's keeper level 0 holds 3600 s

  // Focus lost stamps the time left, so regaining it adds only the time away since then.
  const std::int64_t playedBefore = panel->playedTime;
  const std::int64_t totalBefore = panel->playedAndOfflineTime;
  game.Focus(false);
  game.SetUtcNow(game.utcNow() + 100 * kTicksPerSecond);
  game.Focus(true);
  EXPECT_EQ(panel->playedTime - playedBefore, 100);
  EXPECT_EQ(panel->playedAndOfflineTime - totalBefore, 100);
}

TEST(SkipTimeManagerTest, InputsThatParseSkipTimeAndAddGoldOthersAreIgnored) {
  GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
  game.Boot();
  SkipTimeManager& panel = *game.Find<SkipTimeManager>();
  struct Case {
    const char* seconds;
    std::int64_t played;
    std::int64_t total;
  };
  for (const Case& c : {Case{"600", 600, 600}, Case{"99999", 3600, 99999}, Case{"abc", 0, 0}, Case{"-5", 0, 0},
                        Case{"0", 0, 0}, Case{"12x", 0, 0}}) {
    const std::int64_t played = panel.playedTime;
    const std::int64_t total = panel.playedAndOfflineTime;
    panel.secondsInput = c.seconds;
    panel.OnClickSkipTime();
    EXPECT_EQ(panel.playedTime - played, c.played) << c.seconds;
    EXPECT_EQ(panel.playedAndOfflineTime - total, c.total) << c.seconds;
  }
  PlayerManager& pm = *PlayerManager::Instance();
  const float gold = pm.Gold();
  panel.goldInput = "250";
  panel.OnClickAddMoney();
  EXPECT_EQ(pm.Gold(), gold + 250.0f);
  panel.goldInput = "2.5";
  panel.OnClickAddMoney();
  EXPECT_EQ(pm.Gold(), gold + 250.0f);
  EXPECT_EQ(SkipTimeManager::FormatDuration(90061), "1d:1h:1m:1s");
  EXPECT_EQ(panel.playedLabel, "Played: " + SkipTimeManager::FormatDuration(panel.playedTime));
}

TEST(SkipTimeManagerTest, CountersGainOneASecondAlsoWithLongFrames) {
  GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
  game.Boot();
  SkipTimeManager& panel = *game.Find<SkipTimeManager>();
  const std::int64_t played = panel.playedTime;
  game.Step(30.0f, 0.3f);  // a second rarely ends on a frame: the late wake-ups must not add up
  EXPECT_EQ(panel.playedTime - played, 30);
  EXPECT_EQ(panel.totalLabel, "Total: " + SkipTimeManager::FormatDuration(panel.playedAndOfflineTime));
}

TEST(SkipTimeManagerTest, CountersStoredAtTheLimitStayThereAsTimePassesAndIsSkipped) {
  GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  PlayerPrefsManager::SetPLAYED_TIME(std::to_string(kMax - 1));
  PlayerPrefsManager::SetPLAYED_OFFLINE_TIME(std::to_string(kMax));
  game.Boot();
  SkipTimeManager& panel = *game.Find<SkipTimeManager>();
  game.Step(3.0f);
  EXPECT_EQ(panel.playedTime, kMax);
  EXPECT_EQ(panel.playedAndOfflineTime, kMax);
  panel.secondsInput = std::to_string(kMax);
  panel.OnClickSkipTime();
  EXPECT_EQ(panel.playedTime, kMax);
  EXPECT_EQ(panel.playedAndOfflineTime, kMax);
  game.Quit();
  EXPECT_EQ(PlayerPrefsManager::PLAYED_OFFLINE_TIME(), std::to_string(kMax));
}

TEST(SkipTimeManagerTest, TheTestPanelsSubmitPrintsHelloWorld) {
  GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
  game.Boot();
  game.Find<zoomix::Test>()->Submit_OnClick("ignored");
  EXPECT_TRUE(game.LogContains("hello world"));
}

}  // namespace
}  // namespace zoomix
