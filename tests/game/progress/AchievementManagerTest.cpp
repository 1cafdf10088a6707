// The achievements on the real content and the real gameplay scene: the stored form of a step,
// what the floor, the player manager and the video wrapper raise, claims paying diamonds and
// surviving a restart and a process killed right after the claim, chains, the panel's order, and
// a broken progress file set aside with the player told.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "game/catalog/ItemManager.h"
#include "game/progress/AchievementFile.h"
#include "game/progress/AchievementManager.h"
#include "game/record/Player.h"
#include "game/rewards/AdsManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"
#include "tests/game/floor/FloorScenario.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

using namespace scenario;

PlayerManager& pm() { return *PlayerManager::Instance(); }
AchievementManager& am() { return *AchievementManager::Instance(); }

Achievement Record(std::uint64_t step, std::vector<bool> claimed) {
  Achievement a;
  a.ShortCode = "AC01";
  a.currentStep = step;
  for (bool c : claimed) a.achievementLevel.push_back({10, "", 5, c});
  return a;
}

TEST(AchievementFileTest, StepsAreStoredAsBase64DigitsLeastSignificantFirstAndReadBack) {
  struct Case {
    std::uint64_t step;
    const char* stored;
  };
  for (const Case& c : {Case{0, "AA=="}, Case{12345, "BQQDAgE="},
                        Case{std::numeric_limits<std::uint64_t>::max(), "BQEGAQUFCQAHAwcABAQHBgQECAE="}}) {
    const std::string text = achievement_file::Serialize({Record(c.step, {true, false, false})});
    EXPECT_EQ(text, std::string("[{\"shortCode\":\"AC01\",\"stepBytes\":\"") + c.stored +
                        "\",\"isClaimed\":[true,false,false]}]");
    const achievement_file::ReadResult read = achievement_file::Deserialize(text, {Record(0, {false, false, false})});
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].currentStep, c.step);
    EXPECT_EQ(read.records[0].GetCurrentLevel(), 1);
  }
}

TEST(AchievementFileTest, BrokenRecordsAreRefusedWithTheirPlaceAndUnknownCodesDropped) {
  const std::vector<Achievement> defs{Record(0, {false, false})};
  for (const char* text : {"{", "{}", "[{\"stepBytes\":\"AA==\"}]", "[{\"shortCode\":\"AC01\",\"stepBytes\":\"A\"}]",
                           "[{\"shortCode\":\"AC01\",\"stepBytes\":\"Cg==\"}]",  // a "digit" of 10
                           "[{\"shortCode\":\"AC01\",\"isClaimed\":[1]}]"}) {
    EXPECT_NE(achievement_file::Deserialize(text, defs).error, "") << text;
  }
  // No step bytes read as 0; a short flag list leaves the rest unclaimed; a longer one is cut.
  const auto read = achievement_file::Deserialize(
      R"([{"shortCode":"AC99","stepBytes":"AQ=="},{"shortCode":"AC01","isClaimed":[true,true,true]}])", defs);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].currentStep, 0u);
  EXPECT_TRUE(read.records[0].IsCompleted());
}

class AchievementSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    pm().Player().TutorialSaveData.TUTORIAL_PART3 = 1;
  }
  // The records the panel would list, by code.
  static std::vector<std::string> Listed() {
    std::vector<std::string> codes;
    for (const Achievement* a : am().LoadData()) codes.push_back(a->ShortCode);
    return codes;
  }
  static bool IsListed(const std::string& code) {
    const std::vector<std::string> codes = Listed();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }
  GameHarness game{ZOOMIX_CONTENT_DIR};
};

TEST_F(AchievementSceneTest, AMergeAWorldADressAndAVideoCountAndTheirClaimsPayAndSurviveARestart) {
  // A merge of two rabbit Babies.
  Animal* dropped = Place(1, 1, Vector3(0.3f, -4.0f, 0));
  Animal* partner = Place(1, 1, Vector3(0.0f, -4.0f, 0));
  ASSERT_TRUE(dropped && partner);
  ASSERT_TRUE(MatchingSystem::Instance()->MergeAnimal(*dropped, *partner));
  EXPECT_EQ(am().GetAchievementStep("AC01"), 1u);
  // A world unlock, a dress bought through the shop's purchase, a video watched to its end.
  pm().ChangeWorldUnlockStatus(1);
  EXPECT_EQ(am().GetAchievementStep("AC10"), 1u);
  pm().UpdateAccountAnimalData(1, 2, 1);
  pm().SetGold(1e7f);
  const ItemData* dress = ItemManager::Instance()->FindItem(2012);
  ASSERT_NE(dress, nullptr);
  ASSERT_EQ(dress->itemType, static_cast<std::int32_t>(ItemType::Decoration));
  ASSERT_TRUE(pm().Buy(*dress, PaymentType::GOLD));
  EXPECT_EQ(am().GetAchievementStep("AC11"), 1u);
  AdsManager::Instance()->RewardedHandler();
  EXPECT_EQ(am().GetAchievementStep("AC19"), 1u);

  // The three reach their first targets: they lead the panel's list, the mark is shown.
  bool marked = false;
  am().OnMarksChanged.AddListener([&](bool any) { marked = any; });
  am().ToggleMarks();
  EXPECT_TRUE(marked);
  const std::vector<std::string> listed = Listed();
  ASSERT_GE(listed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(am().Find(listed[i])->HasUnclaimedReward()) << listed[i];

  const float before = pm().Diamond();
  const std::int32_t reward = am().Find("AC10")->GetCurrentReward();
  ASSERT_TRUE(am().Claim("AC10"));
  EXPECT_FALSE(am().Claim("AC10"));  // the next level is not reached
  EXPECT_EQ(pm().Diamond(), before + static_cast<float>(reward));
  EXPECT_EQ(am().GetAchievementLevel("AC10"), 1);

  // Killed right after the claim: what a fresh process reads from the two files.
  const auto stored = achievement_file::Deserialize(*Files::ReadAllText(game.DataFile("achievement.json")),
                                                    am().achievements());
  ASSERT_EQ(stored.error, "");
  bool found = false;
  for (const Achievement& a : stored.records) {
    if (a.ShortCode != "AC10") continue;
    found = true;
    EXPECT_EQ(a.GetCurrentLevel(), 1);
    EXPECT_EQ(a.currentStep, 1u);
  }
  EXPECT_TRUE(found);
  const Player saved = Player::ParsePlayer(*Files::ReadAllText(game.DataFile("PlayerData.json")));
  EXPECT_EQ(saved.diamond, before + static_cast<float>(reward));

  ASSERT_TRUE(am().Claim("AC11"));
  const float afterClaims = pm().Diamond();
  game.Restart();
  EXPECT_EQ(am().GetAchievementLevel("AC10"), 1);
  EXPECT_EQ(am().GetAchievementLevel("AC11"), 1);
  EXPECT_EQ(am().GetAchievementStep("AC19"), 1u);
  EXPECT_EQ(am().GetAchievementStep("AC01"), 1u);
  EXPECT_EQ(pm().Diamond(), afterClaims);
  EXPECT_FALSE(am().Claim("AC10"));
}

TEST_F(AchievementSceneTest, AChainedAchievementCountsAndShowsOnlyOnceItsPredecessorIsClaimedThrough) {
  EXPECT_FALSE(IsListed("AC15.1"));
  const Achievement& first = *am().Find("AC15");
  am().Increment("AC15", first.StepsBefore(first.LevelCount()));
  am().Increment("AC15.1", 5);
  EXPECT_EQ(am().GetAchievementStep("AC15.1"), 0u);  // the predecessor reached its targets, not claimed
  while (am().Claim("AC15")) {
  }
  EXPECT_TRUE(am().Find("AC15")->IsCompleted());
  EXPECT_TRUE(IsListed("AC15"));  // a record without predecessor stays, with its completed mark
  EXPECT_TRUE(IsListed("AC15.1"));
  am().Increment("AC15.1", 5);
  EXPECT_EQ(am().GetAchievementStep("AC15.1"), 5u);
  EXPECT_EQ(am().GetNextAchievement(*am().Find("AC15")), am().Find("AC15.1"));
}

TEST_F(AchievementSceneTest, CodesNothingRaisesAreNotListedAndResetsClampTheirLevel) {
  for (const char* code : {"AC12", "AC17"}) {
    EXPECT_EQ(am().Find(code), nullptr) << code;
    EXPECT_FALSE(IsListed(code)) << code;
  }
  am().Increment("AC24", 7);
  am().ResetAchievement("AC24", 99);  // beyond the levels: the sum of them all
  EXPECT_EQ(am().GetAchievementStep("AC24"), am().Find("AC24")->StepsBefore(99));
  am().ResetAchievement("AC24", -3);
  EXPECT_EQ(am().GetAchievementStep("AC24"), 0u);
}

TEST_F(AchievementSceneTest, AC16CountsTheStartsOfOneDayAndANewDayDropsTheProgressWithinItsLevel) {
  EXPECT_EQ(am().GetAchievementStep("AC16"), 1u);
  game.Restart();
  EXPECT_EQ(am().GetAchievementStep("AC16"), 2u);
  am().Increment("AC16", 1);  // 3: the first level's target
  ASSERT_TRUE(am().Claim("AC16"));
  am().Increment("AC16", 2);  // 5, two into the second level
  game.Quit();  // the time of leaving is stamped today
  game.SetUtcNow(game.utcNow() + kTicksPerDay);
  game.Restart();
  // Back to the start of the second level, then this start counted.
  EXPECT_EQ(am().GetAchievementStep("AC16"), am().Find("AC16")->StepsBefore(1) + 1);
}

TEST_F(AchievementSceneTest, AHiddenRecordIsListedOnlyOnceItHasAStep) {
  std::vector<Achievement> records = am().playerAchievements();
  records[0].hidden = true;
  records[0].currentStep = 0;
  const std::string code = records[0].ShortCode;
  am().SetPlayerAchievements(records);
  EXPECT_FALSE(IsListed(code));
  am().Increment(code, 1);
  EXPECT_TRUE(IsListed(code));
}

TEST(AchievementBrokenFileTest, AnUnreadableFileIsSetAsideTheBackupIsUsedAndThePlayerIsTold) {
  GameHarness game{ZOOMIX_CONTENT_DIR};
  const std::string path = game.DataFile("achievement.json");
  ASSERT_TRUE(Files::WriteAllText(path, "[{\"shortCode\":\"AC19\",\"stepBytes\":\"!!\"}]"));
  ASSERT_TRUE(Files::WriteAllText(path + ".bak", R"([{"shortCode":"AC19","stepBytes":"Aw==","isClaimed":[]}])"));
  // A save on the device: not a first play, which would drop the progress files.
  game.Boot();
  game.Quit();
  ASSERT_TRUE(Files::WriteAllText(path, "[{\"shortCode\":\"AC19\",\"stepBytes\":\"!!\"}]"));
  ASSERT_TRUE(Files::WriteAllText(path + ".bak", R"([{"shortCode":"AC19","stepBytes":"Aw==","isClaimed":[]}])"));
  game.Restart();
  EXPECT_EQ(am().GetAchievementStep("AC19"), 3u);
  EXPECT_NE(MessagePanel::LastText().find("achievements could not be read"), std::string::npos) << MessagePanel::LastText();
  bool setAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
    setAside = setAside || entry.path().filename().string().rfind("achievement.json.broken-", 0) == 0;
  }
  EXPECT_TRUE(setAside);
}

}  // namespace
}  // namespace zoomix
