// Analytics and attribution in the booted game on the real content: the events of the floor (a new
// kind of animal from a merge, every break of a world-0 jail, every world shown), of ad rewards,
// each one JSON line in analytics.log / attribution.log with the common parameters; the rules of
// "playedTime" and of the achievement levels; the upload of the lines to the backend while signed in.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/floor/WorldSwitcher.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/AnalyticsTrackers.h"
#include "game/online/AnalyticsUploader.h"
#include "game/rewards/AdsManager.h"
#include "game/state/PlayerManager.h"
#include "tests/game/floor/FloorScenario.h"
#include "tests/game/online/FakeBackend.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

using namespace scenario;
using Json = nlohmann::json;

std::vector<Json> Lines(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

// The events of that name in a log.
std::vector<Json> Named(const std::vector<Json>& lines, const std::string& name) {
  std::vector<Json> out;
  for (const Json& l : lines) {
    if (l["event"] == name) out.push_back(l["parameters"]);
  }
  return out;
}

std::vector<std::string> Tokens(const std::string& path) {
  std::vector<std::string> out;
  for (const Json& l : Lines(path)) out.push_back(l["parameters"]["token"]);
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    PlayerManager::Instance()->Player().TutorialSaveData.TUTORIAL_PART1 = 1;
    game.Step(0.2f);  // the trackers wait a frame for the merge logic and the catalogue
  }
  Animal* MergeBabies(int species, Vector3 at) {
    Animal* dropped = Place(species, 1, Vector3(at.x + 0.3f, at.y, 0));
    Animal* partner = Place(species, 1, at);
    return dropped && partner && MatchingSystem::Instance()->MergeAnimal(*dropped, *partner) ? partner : nullptr;
  }
  std::vector<Json> Analytics() const { return Lines(game.DataFile("analytics.log")); }
  std::vector<std::string> Attribution() const { return Tokens(game.DataFile("attribution.log")); }

  GameHarness game{ZOOMIX_CONTENT_DIR};
};

TEST_F(AnalyticsTest, AMergeIntoANewKindSendsUnlockAnimalOnceWithTheCommonParameters) {
  PlayerManager::Instance()->Player().Playtime = 150;
  ASSERT_NE(MergeBabies(1, Vector3(1.0f, -3.0f, 0)), nullptr);
  ASSERT_NE(MergeBabies(1, Vector3(-1.0f, -3.0f, 0)), nullptr);  // a Teen again: already listed
  const std::vector<Json> unlocks = Named(Analytics(), "UnlockAnimal");
  ASSERT_EQ(unlocks.size(), 1u);
  const Json& e = unlocks[0];
  EXPECT_EQ(e["animalId"], 1);
  EXPECT_EQ(e["animalLevel"], 2);
  EXPECT_EQ(e["playedTime"], 2.5);  // the zone's first species: minutes
  EXPECT_EQ(e["userId"], "");
  EXPECT_EQ(e["deviceId"].get<std::string>().size(), 32u);

  Prefs::SetString("userId", "1ecf147adb2e90caf502dc16");
  AdsManager::Instance()->ReportRewardGranted(AdsSource::FreeDiamond);
  const std::vector<Json> ads = Named(Analytics(), "Ads");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0]["adsSource"], "FreeDiamond");
  EXPECT_EQ(ads[0]["userId"], "1ecf147adb2e90caf502dc16");
  EXPECT_EQ(ads[0]["deviceId"], e["deviceId"]);  // one device id for the installation
  const std::vector<Json> watched = Lines(game.DataFile("attribution.log"));
  ASSERT_FALSE(watched.empty());
  EXPECT_EQ(watched.back()["parameters"]["token"], "watch_ads");
  EXPECT_EQ(watched.back()["parameters"]["callbackParameters"]["WatchAds"], "FreeDiamond");
}

TEST_F(AnalyticsTest, EveryJailBreakOfWorldZeroAndEveryWorldShownSendTheirToken) {
  const std::size_t before = Attribution().size();  // the first world shown at start
  ASSERT_NE(MakeHero(1, Vector3(1.0f, -3.0f, 0)), nullptr);
  game.Step(0.1f);
  WorldSwitcher* switcher = WorldSwitcher::Instance();
  PlayerManager::Instance()->ChangeWorldUnlockStatus(1);
  switcher->ChangeWorld(1);
  ASSERT_TRUE(game.RunUntil([&] { return !switcher->Transitioning(); }, 3.0f));
  switcher->ChangeWorld(0);
  ASSERT_TRUE(game.RunUntil([&] { return !switcher->Transitioning(); }, 3.0f));
  AnalyticsManager::Instance()->OnWorldShown(5);  // the first world of zone 1: its zone token only
  const std::vector<std::string> tokens = Attribution();
  const std::vector<std::string> after(tokens.begin() + static_cast<std::ptrdiff_t>(before), tokens.end());
  EXPECT_EQ(after, (std::vector<std::string>{"jail_break_world0", "world_shown_1", "world_shown_0", "zone_shown_1"}));
}

TEST(AnalyticsRulesTest, PlayedTimeUnitFollowsThePlaceInTheZone) {
  struct Case {
    std::int64_t seconds;
    std::int32_t position;
    double expected;
  };
  // Ten species a zone: position 15 is place 5 of the second zone.
  for (const Case& c : {Case{7200, 5, 2.0}, Case{7200, 15, 2.0}, Case{90, 0, 1.5}, Case{90, 3, 1.5},
                        Case{3600, 4, 1.0}, Case{86400, 6, 1.0}, Case{43200, 19, 0.5}}) {
    EXPECT_DOUBLE_EQ(UnlockAnimalTracker::PlayedTime(c.seconds, c.position, 10), c.expected) << c.position;
  }
}

TEST(AnalyticsRulesTest, AchievementReportsOnlyAtTheCumulativeStepOfALevel) {
  const std::vector<std::uint64_t> levels = {10, 20, 30};
  EXPECT_TRUE(UnlockAchievementTracker::ReachesLevel(levels, 10));
  EXPECT_TRUE(UnlockAchievementTracker::ReachesLevel(levels, 30));
  EXPECT_TRUE(UnlockAchievementTracker::ReachesLevel(levels, 60));
  EXPECT_FALSE(UnlockAchievementTracker::ReachesLevel(levels, 25));
  EXPECT_FALSE(UnlockAchievementTracker::ReachesLevel(levels, 0));
  EXPECT_FALSE(UnlockAchievementTracker::ReachesLevel(levels, 61));
}

TEST_F(AnalyticsTest, WhileSignedInTheLinesAreUploadedInBatchesAndWhileSignedOutTheyWait) {
  test::FakeBackend backend;
  AnalyticsUploader* uploader = AnalyticsUploader::Instance();
  ASSERT_NE(uploader, nullptr);
  uploader->Flush();
  backend.uploads.clear();
  AdsManager::Instance()->ReportRewardGranted(AdsSource::LuckySpin);
  SpinTracker::Track(SpinMethod::SpinByAds);
  game.Pause(true);
  game.Pause(false);
  ASSERT_EQ(backend.uploads.size(), 1u);
  const Json& batch = backend.uploads[0];
  ASSERT_EQ(batch.size(), 3u);  // "Ads", its attribution, "Spin"
  EXPECT_EQ(batch[0]["name"], "Ads");
  EXPECT_EQ(batch[1]["name"], "Attribution");
  EXPECT_EQ(batch[2]["name"], "Spin");
  EXPECT_EQ(batch[2]["parameters"]["spinMethod"], "SpinByAds");
  EXPECT_TRUE(batch[2]["time"].is_number_integer());

  backend.signedIn = false;
  ClickOpenButtonTracker::Track(ShopIcon::Bank, true);
  ClickOpenButtonTracker::Track(ShopIcon::Bank, false);  // closing sends nothing
  game.Pause(true);
  game.Pause(false);
  EXPECT_EQ(backend.uploads.size(), 1u);
  EXPECT_EQ(uploader->waiting(), 1u);
  backend.signedIn = true;
  game.Step(uploader->uploadSeconds + 0.1f);
  ASSERT_EQ(backend.uploads.size(), 2u);
  EXPECT_EQ(backend.uploads[1][0]["parameters"]["source"], "Bank");
}

}  // namespace
}  // namespace zoomix
