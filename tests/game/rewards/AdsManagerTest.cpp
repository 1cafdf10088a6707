// Rewarded videos in the booted game, with the local networks set up by an ads.json in the data
// folder: the first network preferred, the second after the 0.5 s wait, the incomplete path when
// neither has a video or a video is skipped on either network (the caller's handler, or the sorry
// message), AC19 counted before the reward, and every result arriving on the frame after it happened.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/GameplayScene.h"
#include "game/progress/AchievementManager.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/UIManager.h"
#include "platform/ads/LocalRewardBasedVideo.h"
#include "platform/ads/LocalVistaAds.h"
#include "platform/ads/RewardBasedVideo.h"
#include "platform/ads/VideoOverlay.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A first network of the given fill (loading in 0.1 s), a second network of the given fill (ready at
// once), one-second videos.
std::string Settings(bool firstFills, bool secondFills) {
  return std::string(R"({"videoSeconds": 1, "firstNetwork": {"loadSeconds": 0.1, "fillRate": )") +
         (firstFills ? "1" : "0") + R"(}, "secondNetwork": {"loadSeconds": 0, "fillRate": )" + (secondFills ? "1" : "0") +
         "}}";
}

class AdsManagerTest : public ::testing::Test {
 protected:
  // A fresh game (the last one ends first) with these settings, its first frames run.
  void Boot(const std::string& settings) {
    harness.reset();
    harness = std::make_unique<GameHarness>(ZOOMIX_FIXTURES_DIR "/scene/content");
    rewards = incompletes = 0;
    std::ofstream(game().DataFile("ads.json")) << settings;
    game().Boot();
    ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    game().Step(0.2f);  // the first network's first load (asked for at start) is answered
  }
  // Shows a video with handlers that count, through the entry every feature uses.
  void Show(bool withIncompleteHandler) {
    AdsManager::Handler incomplete;
    if (withIncompleteHandler) incomplete = [this] { ++incompletes; };
    ads->SetHandlersAndShowAds(
        [this] {
          ++rewards;
          stepAtReward = AchievementManager::Instance()->GetAchievementStep("AC19");
        },
        incomplete);
  }
  VideoOverlay* WaitForVideo() {
    game().RunUntil([] { return VideoOverlay::Current() != nullptr; }, 1.0f);
    return VideoOverlay::Current();
  }
  std::uint64_t AC19() const { return AchievementManager::Instance()->GetAchievementStep("AC19"); }
  std::string Message() const {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->popUpShown() ? ui->popUpText() : std::string();
  }

  GameHarness& game() { return *harness; }

  std::unique_ptr<GameHarness> harness;
  AdsManager* ads = nullptr;
  int rewards = 0;
  int incompletes = 0;
  std::uint64_t stepAtReward = 0;
};

TEST_F(AdsManagerTest, LoadedFirstNetworkIsChosenAndAWatchedVideoPaysOnceAfterAC19) {
  Boot(Settings(true, true));
  ASSERT_TRUE(ads->IsAdsReady());
  Show(true);
  VideoOverlay* video = VideoOverlay::Current();
  ASSERT_NE(video, nullptr) << "a loaded video starts without waiting";
  EXPECT_EQ(video->network(), LocalRewardBasedVideo::kNetworkName);
  EXPECT_FALSE(ads->firstNetworkVideo()->IsLoaded());

  game().RunUntil([] { return VideoOverlay::Current() == nullptr; }, 2.0f);
  EXPECT_EQ(rewards, 0) << "the reward comes on the frame after the video ends";
  game().Step(kFrame);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(stepAtReward, 1u) << "AC19 is counted before the feature's handler runs";
  EXPECT_EQ(incompletes, 0);
  EXPECT_EQ(Message(), "");
  // The close asks for the next video.
  game().Step(0.2f);
  EXPECT_TRUE(ads->firstNetworkVideo()->IsLoaded());
  game().Step(2.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AC19(), 1u);
}

TEST_F(AdsManagerTest, SecondNetworkPlaysOnlyAfterTheHalfSecondWaitForTheFirst) {
  Boot(Settings(false, true));
  EXPECT_FALSE(ads->firstNetworkVideo()->IsLoaded());
  ASSERT_TRUE(ads->IsAdsReady());
  // The animal shop's way: the handlers set directly, then the wait started.
  ads->OnAdsReward = [this] { ++rewards; };
  ads->OnAdsIncomplete = nullptr;
  ads->ShowAdsWhenReady();
  game().Step(0.45f);
  EXPECT_EQ(VideoOverlay::Current(), nullptr) << "still waiting for the first network";
  VideoOverlay* video = WaitForVideo();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->network(), LocalVistaAds::kNetworkName);
  game().RunUntil([] { return VideoOverlay::Current() == nullptr; }, 2.0f);
  game().Step(kFrame);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AC19(), 1u);
}

// A second press during the wait for the first network shows no second video and reports nothing
// incomplete: the one video pays once.
TEST_F(AdsManagerTest, SecondPressDuringTheWaitPlaysOneVideoThatPaysOnce) {
  Boot(Settings(false, true));
  Show(true);
  game().Step(0.2f);
  Show(true);
  VideoOverlay* video = WaitForVideo();
  ASSERT_NE(video, nullptr);
  game().RunUntil([] { return VideoOverlay::Current() == nullptr; }, 2.0f);
  game().Step(1.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(incompletes, 0);
}

TEST_F(AdsManagerTest, WithoutAnyVideoTheIncompletePathRunsAfterTheWait) {
  for (const bool withHandler : {true, false}) {
    SCOPED_TRACE(withHandler ? "incomplete handler" : "no incomplete handler");
    Boot(Settings(false, false));
    EXPECT_FALSE(ads->IsAdsReady());
    Show(withHandler);
    game().Step(0.45f);
    EXPECT_EQ(incompletes, 0);
    EXPECT_EQ(Message(), "");
    game().Step(0.2f);
    EXPECT_EQ(VideoOverlay::Current(), nullptr);
    EXPECT_EQ(incompletes, withHandler ? 1 : 0);
    EXPECT_EQ(Message(), withHandler ? "" : AdsManager::kSorryText);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(AC19(), 0u);
  }
}

TEST_F(AdsManagerTest, SkippedVideoOnEitherNetworkTakesTheIncompletePathOnTheNextFrame) {
  struct Case {
    const char* what;
    bool firstFills;
    const char* network;
    bool withHandler;
  };
  const Case cases[] = {
      {"first network, incomplete handler", true, LocalRewardBasedVideo::kNetworkName, true},
      {"first network, no handler", true, LocalRewardBasedVideo::kNetworkName, false},
      {"second network, incomplete handler", false, LocalVistaAds::kNetworkName, true},
      {"second network, no handler", false, LocalVistaAds::kNetworkName, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(Settings(c.firstFills, true));
    Show(c.withHandler);
    VideoOverlay* video = WaitForVideo();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->network(), c.network);
    game().Step(0.5f);
    video->skipButton()->Click();
    EXPECT_EQ(VideoOverlay::Current(), nullptr);
    EXPECT_EQ(incompletes, 0) << "not inside the tap";
    EXPECT_EQ(Message(), "");
    game().Step(kFrame);
    EXPECT_EQ(incompletes, c.withHandler ? 1 : 0);
    EXPECT_EQ(Message(), c.withHandler ? "" : AdsManager::kSorryText);
    game().Step(2.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(incompletes, c.withHandler ? 1 : 0) << "one incomplete call per video";
    EXPECT_EQ(AC19(), 0u);
  }
}

TEST_F(AdsManagerTest, OneManagerLivesThroughTheGameplaySceneReload) {
  Boot(Settings(true, true));
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  game().Step(0.1f);
  EXPECT_EQ(AdsManager::Instance(), ads);
  Show(true);
  ASSERT_NE(WaitForVideo(), nullptr);
  // A scene load during the video leaves the video and its reward in place.
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  game().RunUntil([] { return VideoOverlay::Current() == nullptr; }, 2.0f);
  game().Step(kFrame);
  EXPECT_EQ(rewards, 1);
}

#ifdef ZOOMIX_DEV_TOOLS
// Developer builds: F1 plays a video through the manager; skipping it shows the sorry message.
TEST_F(AdsManagerTest, F1PlaysADeveloperVideo) {
  Boot(Settings(true, true));
  Input::Install();
  Input::InjectKeyDown(KeyCode::F1);
  game().Step(kFrame);
  Input::InjectKeyUp(KeyCode::F1);
  VideoOverlay* video = VideoOverlay::Current();
  ASSERT_NE(video, nullptr);
  video->Skip();
  game().Step(kFrame);
  EXPECT_EQ(Message(), AdsManager::kSorryText);
}
#endif

}  // namespace
}  // namespace zoomix
