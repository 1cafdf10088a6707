// The login rules of the cloud save, played with two devices (two data folders) against one cloud
// server on loopback with a real SQLite file: the first link of a new account, the same account
// after offline play, after another device uploaded (the profile choice and its preselection),
// another existing account (its copy survives the scene's closing save), a new other account (a
// fresh game), and an upload the server refused making the next login offer the choice.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "game/online/BackendManager.h"
#include "game/online/ProfileSelector.h"
#include "game/progress/AchievementManager.h"
#include "game/record/Player.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/ReadingFileManager.h"
#include "tests/game/online/OnlineTestCloud.h"

namespace zoomix::test {
namespace {

constexpr std::int64_t kHour = 3600LL * 10'000'000LL;
constexpr std::int64_t kStart = 638'461'440'000'000'000LL;

class LoginRulesTest : public ::testing::Test {
 protected:
  static bool SignedIn() { return BackendManager::Instance() && BackendManager::Instance()->IsAuthenticated(); }
  static PlayerManager& Pm() { return *PlayerManager::Instance(); }
  // Runs until signed in and the login rules have had their answers.
  static void SignIn(GameHarness& game) {
    ASSERT_TRUE(WaitFor(game, SignedIn)) << "not signed in";
  }
  static bool Saved(GameHarness& game, std::size_t times) {
    std::size_t n = 0;
    for (const std::string& line : game.logLines()) n += line.find(BackendManager::kSaveSuccessText) != std::string::npos;
    return n >= times;
  }
  float CloudGold(const std::string& account) {
    const nlohmann::json record = cloud.LatestRecord(account);
    if (!record.is_object()) return -1.0f;
    return Player::ParsePlayer(record["player"].get<std::string>()).gold;
  }

  OnlineTestCloud cloud;
  Device phone{"phone"};
  Device tablet{"tablet"};
};

TEST_F(LoginRulesTest, FirstLinkOfANewAccountUploadsOnceWithoutAChoice) {
  cloud.Register("alice");
  auto game = phone.Run(cloud.Url(), "alice", kStart);
  SignIn(*game);
  Pm().SetGold(4321.0f);
  ASSERT_TRUE(WaitFor(*game, [&] { return Saved(*game, 1); }));
  EXPECT_EQ(cloud.SaveCount("alice"), 1u);
  EXPECT_FALSE(PlayerPrefsManager::USERID().empty());
  EXPECT_EQ(AchievementManager::Instance()->GetAchievementStep("AC13"), 1u);
  EXPECT_EQ(game->Find<ProfileSelector>(), nullptr);
  EXPECT_EQ(PlayerPrefsManager::LASTSYNC(), Clock::ToUnixSeconds(kStart));
  // A desktop quit counts as going to the background: the last progress reaches the cloud.
  game->Quit();
  EXPECT_EQ(cloud.SaveCount("alice"), 2u);
  EXPECT_FLOAT_EQ(CloudGold("alice"), 4321.0f);
}

TEST_F(LoginRulesTest, SameAccountAfterOfflinePlayUploadsTheDeviceCopyWithoutAChoice) {
  cloud.Register("alice");
  {
    auto linked = phone.Run(cloud.Url(), "alice", kStart);  // links; uploads again when it quits
    ASSERT_TRUE(WaitFor(*linked, [&] { return Saved(*linked, 1); }));
  }
  {
    // Offline: no server at this address; the game plays on and says so once.
    auto offline = phone.Run("http://127.0.0.1:1", "alice", kStart + kHour);
    offline->Step(3.0f);
    Pm().SetGold(777.0f);
    EXPECT_TRUE(WaitFor(*offline, [&] { return offline->LogContains(BackendManager::kUnreachableText); }));
  }
  auto game = phone.Run(cloud.Url(), "alice", kStart + 2 * kHour);
  SignIn(*game);
  ASSERT_TRUE(WaitFor(*game, [&] { return Saved(*game, 1); }));
  EXPECT_EQ(game->Find<ProfileSelector>(), nullptr);
  EXPECT_FLOAT_EQ(CloudGold("alice"), 777.0f);
}

TEST_F(LoginRulesTest, SameAccountAfterAnotherDeviceUploadedOffersTheChoiceWithTheLongerPlayPreselected) {
  cloud.Register("alice");
  {
    auto first = phone.Run(cloud.Url(), "alice", kStart);
    SignIn(*first);
    Pm().SetGold(100.0f);
  }
  {
    // The tablet links the same account: an existing one, so it offers the choice; it keeps its
    // own copy, which overwrites the cloud.
    auto other = tablet.Run(cloud.Url(), "alice", kStart + kHour);
    ASSERT_TRUE(WaitFor(*other, [&] { return other->Find<ProfileSelector>() != nullptr; }));
    Pm().SetGold(200.0f);
    ProfileSelector* choice = other->Find<ProfileSelector>();
    choice->Select(ProfileSelector::Side::Device);
    choice->Confirm();
    ASSERT_TRUE(WaitFor(*other, [&] { return Saved(*other, 1); }));
    EXPECT_EQ(AchievementManager::Instance()->GetAchievementStep("AC13"), 1u);
    other->Step(0.1f);
    EXPECT_EQ(other->Find<ProfileSelector>(), nullptr);
  }
  auto game = phone.Run(cloud.Url(), "alice", kStart + 2 * kHour);
  ASSERT_TRUE(WaitFor(*game, [&] { return game->Find<ProfileSelector>() != nullptr; }));
  ProfileSelector* choice = game->Find<ProfileSelector>();
  EXPECT_FLOAT_EQ(choice->copy().player.gold, 200.0f);

  // Preselection: the side with the longer play time, the cloud on a tie.
  struct Case {
    std::int64_t cloudPlaytime, devicePlaytime;
    ProfileSelector::Side preselected;
  };
  for (const Case& c : {Case{50, 50, ProfileSelector::Side::Cloud}, Case{49, 50, ProfileSelector::Side::Device},
                        Case{51, 50, ProfileSelector::Side::Cloud}}) {
    DownloadedCopy copy = choice->copy();
    copy.player.Playtime = c.cloudPlaytime;
    Pm().Player().Playtime = c.devicePlaytime;
    choice->SetCloudCopy(copy);
    EXPECT_EQ(choice->selected(), c.preselected) << c.cloudPlaytime << " vs " << c.devicePlaytime;
  }
  // Taking the cloud side: the game starts again on the cloud's record.
  choice->Select(ProfileSelector::Side::Cloud);
  choice->Confirm();
  game->Step(0.2f);
  ASSERT_NE(PlayerManager::Instance(), nullptr);
  EXPECT_FLOAT_EQ(Pm().Gold(), 200.0f);
  EXPECT_FLOAT_EQ(ReadingFileManager::LoadPlayerData().gold, 200.0f);
  EXPECT_TRUE(SignedIn());
}

TEST_F(LoginRulesTest, AnotherExistingAccountTakesItsCloudCopyOverAndTheClosingSaveKeepsIt) {
  cloud.Register("alice");
  cloud.Register("bob");
  {
    auto bob = tablet.Run(cloud.Url(), "bob", kStart);
    SignIn(*bob);
    Pm().SetGold(2222.0f);
  }  // bob's copy uploaded at the quit
  ASSERT_FLOAT_EQ(CloudGold("bob"), 2222.0f);
  {
    auto alice = phone.Run(cloud.Url(), "alice", kStart + kHour);
    SignIn(*alice);
    Pm().SetGold(1111.0f);
  }
  const std::string aliceId = *cloud.store().FindUserIdByAccountName("alice");
  auto game = phone.Run(cloud.Url(), "bob", kStart + 2 * kHour);
  const std::string bobId = *cloud.store().FindUserIdByAccountName("bob");
  ASSERT_TRUE(WaitFor(*game, [&] { return PlayerPrefsManager::USERID() == bobId && PlayerManager::Instance() &&
                                          Pm().Gold() == 2222.0f; }));
  game->Step(0.2f);  // the new scene has started on the file
  EXPECT_FLOAT_EQ(Pm().Gold(), 2222.0f);
  EXPECT_FLOAT_EQ(ReadingFileManager::LoadPlayerData().gold, 2222.0f);
  EXPECT_NE(aliceId, bobId);
  EXPECT_FLOAT_EQ(CloudGold("alice"), 1111.0f);  // alice's cloud copy is untouched
}

TEST_F(LoginRulesTest, AnotherNewAccountStartsAFreshGame) {
  cloud.Register("alice");
  cloud.Register("carol");
  {
    auto alice = phone.Run(cloud.Url(), "alice", kStart);
    SignIn(*alice);
    Pm().SetGold(99999.0f);
  }
  auto game = phone.Run(cloud.Url(), "carol", kStart + kHour);
  const float fresh = Player::ResetPlayer().gold;
  ASSERT_TRUE(WaitFor(*game, [&] { return !game->Find<ProfileSelector>() && PlayerManager::Instance() &&
                                          PlayerPrefsManager::USERID() == *cloud.store().FindUserIdByAccountName("carol") &&
                                          Pm().Gold() == fresh; }));
  EXPECT_FALSE(Files::Exists(game->DataFile("achievement.json")));
}

TEST_F(LoginRulesTest, AnUploadTheServerRefusedMakesTheNextLoginOfferTheChoice) {
  cloud.Register("alice");
  {
    auto game = phone.Run(cloud.Url(), "alice", kStart);
    SignIn(*game);
    ASSERT_TRUE(WaitFor(*game, [&] { return Saved(*game, 1); }));
  }
  {
    auto game = phone.Run(cloud.Url(), "alice", kStart + kHour);
    ASSERT_TRUE(WaitFor(*game, [&] { return Saved(*game, 1); }));
    // A record past the server's body limit: refused for good (413), dropped from the outbox, and
    // "lastsync" was already stored when it was sent.
    for (int i = 0; i < 30000; ++i) Pm().Player().AccountAnimalDatas.push_back(AccountAnimalData{});
    const std::size_t before = cloud.SaveCount("alice");
    game->SetUtcNow(kStart + kHour + 60LL * 10'000'000LL);
    game->Pause(true);
    game->Pause(false);
    ASSERT_TRUE(WaitFor(*game, [&] { return game->LogContains("TOOLARGE"); }));
    EXPECT_EQ(cloud.SaveCount("alice"), before);
    Pm().Player().AccountAnimalDatas.resize(Pm().Player().AccountAnimalDatas.size() - 30000);
    BackendManager::Instance()->Logout();  // no upload at this quit
  }
  auto game = phone.Run(cloud.Url(), "alice", kStart + 2 * kHour);
  EXPECT_TRUE(WaitFor(*game, [&] { return game->Find<ProfileSelector>() != nullptr; }));
}

}  // namespace
}  // namespace zoomix::test
