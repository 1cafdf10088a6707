// The two local rewarded-video networks as a player meets them: loads answered after their time
// with or without a video, the overlay video above everything taking every pointer, watched or
// skipped, failures, and every result arriving at the start of the frame after it happened.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalRewardBasedVideo.h"
#include "platform/ads/LocalVistaAds.h"
#include "platform/ads/VideoOverlay.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

// Plays whole ad sessions against the two local networks by stepping the engine in fixed frames of
// a sixtieth of a second. A test builds a network from Settings, asks for a video, advances time
// with Run, and ends the video by waiting, tapping or calling Skip. Callbacks append words to the
// fixture's shared events list. Most checks come in pairs: nothing has arrived right after the
// action, and the result is there one frame later.
constexpr float kFrame = 1.0f / 60.0f;

// Network values are given in the order fillRate, loadSeconds, failRate, so {1, 0.5f, 0} is a
// network with a video after half a second that does not fail. An empty {} keeps the defaults for
// the network a test does not use.
AdsSettings Settings(AdNetworkSettings first, AdNetworkSettings second, float videoSeconds = 2.0f) {
  AdsSettings s;
  s.videoSeconds = videoSeconds;
  s.firstNetwork = first;
  s.secondNetwork = second;
  return s;
}

class LocalAdNetworksTest : public UiTest {
 protected:
  static void Run(float seconds) {
    // The small margin keeps float rounding from adding a frame: Run(kFrame) is exactly one frame
    // and Run(0.4f) is 24.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) Engine::Frame(kFrame);
  }
  // A first network whose results are written to `events`.
  std::unique_ptr<LocalRewardBasedVideo> First(const AdsSettings& s) {
    auto net = std::make_unique<LocalRewardBasedVideo>(s);
    net->Initialize("app");
    net->OnAdRewarded.AddListener([this](const AdReward&) { events.push_back("rewarded"); });
    net->OnAdClosed.AddListener([this] { events.push_back("closed"); });
    return net;
  }
  ShowOptions Options() {
    ShowOptions options;
    // The enum is written as its number: 0 failed, 1 skipped, 2 finished.
    options.resultCallback = [this](ShowResult r) { events.push_back("result " + std::to_string(static_cast<int>(r))); };
    return options;
  }
  // Shared by all networks of a test, so it is cleared between stages. It belongs to the fixture
  // and therefore outlives the networks that tests create as locals.
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LocalAdNetworksTest, FirstNetworkLoadsAfterItsTimeOnlyWhenFilled) {
  auto filled = First(Settings({1, 0.5f, 0}, {}));
  auto empty = First(Settings({0, 0.5f, 0}, {}));
  EXPECT_FALSE(filled->IsLoaded());
  filled->LoadAd("unit", {});
  empty->LoadAd("unit", {});
  Run(0.4f);
  EXPECT_FALSE(filled->IsLoaded());
  // The repeat comes at 0.4 s of a 0.5 s load. The nine frames that follow reach 0.55 s, enough
  // for the first request; a restarted wait would end at 0.9 s.
  filled->LoadAd("unit", {});  // a second request does not start the wait again
  Run(0.15f);
  EXPECT_TRUE(filled->IsLoaded());
  EXPECT_FALSE(empty->IsLoaded());
  Run(5.0f);
  EXPECT_FALSE(empty->IsLoaded()) << "no retry without a new request";

  // Full fill and no load time, so the missing Initialize is the one thing that can keep it from
  // loading.
  auto uninitialised = std::make_unique<LocalRewardBasedVideo>(Settings({1, 0, 0}, {}));
  uninitialised->LoadAd("unit", {});
  Run(0.1f);
  EXPECT_FALSE(uninitialised->IsLoaded());
}

TEST_F(LocalAdNetworksTest, FirstNetworkVideoWatchedToItsEndRewardsThenClosesOnTheNextFrame) {
  auto net = First(Settings({1, 0, 0}, {}, 2.0f));
  net->LoadAd("unit", {});
  Run(kFrame);
  ASSERT_TRUE(net->IsLoaded());
  net->Show();
  EXPECT_FALSE(net->IsLoaded()) << "a shown video is used up";
  VideoOverlay* overlay = VideoOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->network(), LocalRewardBasedVideo::kNetworkName);
  Run(0.5f);
  // The countdown rounds up: 1.5 s left reads 2, and a second later 0.5 s left reads 1.
  EXPECT_EQ(overlay->countdownLabel()->text(), "Reward in 2 s");
  Run(1.0f);
  EXPECT_EQ(overlay->countdownLabel()->text(), "Reward in 1 s");
  // The frame that ends the video removes it; the results come at the start of the frame after.
  while (VideoOverlay::Current()) Engine::Frame(kFrame);
  EXPECT_TRUE(events.empty());
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"rewarded", "closed"}));
  // Adds up the load frame, two seconds of video and the delivery frame, with two frames of slack
  // either way. This is absolute time, so extra frames earlier in the test would shift it.
  EXPECT_NEAR(Time::time(), 2.0f + 3 * kFrame, 2 * kFrame);
}

TEST_F(LocalAdNetworksTest, FirstNetworkSkippedFailedOrBusyVideoOnlyCloses) {
  auto net = First(Settings({1, 0, 0}, {}));
  net->LoadAd("unit", {});
  Run(kFrame);
  net->Show();
  VideoOverlay* overlay = VideoOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  Run(0.5f);
  // Goes through the pointer path instead of calling Skip, so the button's place and wiring are
  // tested too.
  Tap(CentreOf(RectTransform::Of(overlay->skipButton()->gameObject())));
  EXPECT_TRUE(events.empty()) << "the skip is reported on the next frame, not inside the tap";
  EXPECT_EQ(VideoOverlay::Current(), nullptr);
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"closed"}));
  events.clear();

  // A failRate of 1 makes the show fail: no overlay appears, and the caller still gets its closed
  // event.
  auto failing = First(Settings({1, 0, 1}, {}));
  failing->LoadAd("unit", {});
  Run(kFrame);
  failing->Show();
  EXPECT_EQ(VideoOverlay::Current(), nullptr);
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"closed"}));
  events.clear();

  // While one video plays another cannot start: it closes at once and stays loaded.
  LocalVistaAds other(Settings({}, {1, 0, 0}));
  other.Initialize("game", false);
  other.Show(LocalVistaAds::kPlacement, Options());
  ASSERT_NE(VideoOverlay::Current(), nullptr);
  net->LoadAd("unit", {});
  Run(kFrame);
  net->Show();
  Engine::Frame(kFrame);
  // The single closed event comes from the refused show; the other network's two-second video is
  // still playing and has reported nothing.
  EXPECT_EQ(events, (Events{"closed"}));
  EXPECT_TRUE(net->IsLoaded());
}

TEST_F(LocalAdNetworksTest, OverlayIsDrawnAboveEveryCanvasAndTakesEveryPointer) {
  int clicks = 0;
  Canvas* game = MakeCanvas("Game", 100);
  // Far larger than the tapped area, so a tap that got past the overlay would land on this button
  // wherever it fell.
  RectTransform* full = Element("Button", game->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
  full->gameObject().AddComponent<Image>();
  full->gameObject().AddComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });

  LocalVistaAds net(Settings({}, {1, 0, 0}));
  net.Initialize("game", true);
  net.Show(LocalVistaAds::kPlacement, Options());
  VideoOverlay* overlay = VideoOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  Engine::Frame(kFrame);
  // The last active canvas is the one on top, above the game's canvas of order 100.
  EXPECT_EQ(Canvas::Active().back(), overlay->gameObject().GetComponent<Canvas>());
  for (Vector2 at : {Vector2{1, 1}, Vector2{270, 480}, Vector2{539, 959}}) {
    Tap(at);
    GameObject* hit = UiEventSystem::Raycast(at);
    ASSERT_NE(hit, nullptr);
    // The hit may be a child of the overlay, so the roots are compared.
    EXPECT_EQ(&hit->transform().root()->gameObject(), &overlay->gameObject());
  }
  EXPECT_EQ(clicks, 0);
  overlay->Skip();
  Engine::Frame(kFrame);
  Tap({270, 480});
  // Also proves that the button works at all; without it, the zero clicks above could come from a
  // button that never reacts.
  EXPECT_EQ(clicks, 1) << "gone with the video";
}

TEST_F(LocalAdNetworksTest, VistaLoadsByItselfAndReportsEveryResultOnTheNextFrame) {
  LocalVistaAds net(Settings({}, {1, 0.5f, 0}, 1.0f));
  EXPECT_FALSE(net.IsReady(LocalVistaAds::kPlacement)) << "not before Initialize";
  net.Initialize("game", false);
  Run(0.4f);
  EXPECT_FALSE(net.IsReady(LocalVistaAds::kPlacement));
  Run(0.15f);
  EXPECT_TRUE(net.IsReady(LocalVistaAds::kPlacement));
  EXPECT_FALSE(net.IsReady("otherPlacement"));

  net.Show(LocalVistaAds::kPlacement, Options());
  EXPECT_FALSE(net.IsReady(LocalVistaAds::kPlacement)) << "the next video is loading";
  while (VideoOverlay::Current()) Engine::Frame(kFrame);
  EXPECT_TRUE(events.empty());
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"result 2"}));  // Finished
  events.clear();

  Run(0.5f);
  net.Show(LocalVistaAds::kPlacement, Options());
  VideoOverlay::Current()->Skip();
  EXPECT_TRUE(events.empty());
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"result 1"}));  // Skipped
  events.clear();

  // The show before this one used up the video and only one frame has passed of the 0.5 s load, so
  // there is nothing to play.
  net.Show(LocalVistaAds::kPlacement, Options());  // nothing ready yet
  EXPECT_EQ(VideoOverlay::Current(), nullptr);
  EXPECT_TRUE(events.empty());
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"result 0"}));  // Failed
}

TEST_F(LocalAdNetworksTest, VistaWithoutFillIsNeverReadyAndWithFailuresFailsAtOnce) {
  LocalVistaAds empty(Settings({}, {0, 0.1f, 0}));
  empty.Initialize("game", false);
  // Thirty times the load time, so a video would have turned up if the network could fill one.
  Run(3.0f);
  EXPECT_FALSE(empty.IsReady(LocalVistaAds::kPlacement));

  LocalVistaAds failing(Settings({}, {1, 0, 1}));
  failing.Initialize("game", false);
  // With no load time the video is ready inside Initialize, before a frame has run.
  ASSERT_TRUE(failing.IsReady(LocalVistaAds::kPlacement));
  failing.Show(LocalVistaAds::kPlacement, Options());
  EXPECT_EQ(VideoOverlay::Current(), nullptr);
  Engine::Frame(kFrame);
  EXPECT_EQ(events, (Events{"result 0"}));
}

TEST_F(LocalAdNetworksTest, NoResultReachesANetworkThatIsGone) {
  auto net = First(Settings({1, 0, 0}, {}, 1.0f));
  net->LoadAd("unit", {});
  Run(kFrame);
  net->Show();
  VideoOverlay::Current()->Skip();
  // The skip has left a result waiting for the next frame. Destroying the network first must drop
  // it; the fixture that the listeners write to is still alive, so a late delivery would show up
  // in events.
  net.reset();
  Engine::Frame(kFrame);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace zoomix::test
