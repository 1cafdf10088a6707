/*
 * Runs a rewarded video from request to outcome. A show request starts one coroutine, which polls
 * the first network once a frame and then picks a network or gives up. What the networks report
 * comes back through the callbacks set up in Awake and ends in RewardedHandler or
 * IncompleteHandler, which run the stored handlers. The first network reports reward and close as
 * two events, and firstNetworkRewarded_ carries the result of one to the other. Awake has to
 * create the networks before Start, which already requests a video.
 */
#include "game/rewards/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/AchievementManager.h"
#include "game/screens/UIManager.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/RewardBasedVideo.h"
#include "platform/ads/VistaAds.h"
#ifdef ZOOMIX_DEV_TOOLS
#include "engine/input/Input.h"
#endif

namespace zoomix {
namespace {

// The network's test devices (account settings; the local network ignores them).
const std::vector<std::string> kTestDevices = {"zoomix-test-device-1", "zoomix-test-device-2", "zoomix-test-device-3"};

#ifdef ZOOMIX_DEV_TOOLS
constexpr bool kDebugBuild = true;
#else
constexpr bool kDebugBuild = false;
#endif

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
  // A duplicate leaves here with both network pointers still null; the null tests in IsAdsReady
  // and ShowAdsWhenReady cover such an object.
  if (!ClaimInstance(DuplicateRemoval::GameObject)) return;
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
  InitAds();
}

void AdsManager::Start() { RequestFirstNetworkVideo(); }

void AdsManager::OnDestroy() { ReleaseInstance(); }

void AdsManager::InitAds() {
  AdNetworkPair networks = CreateAdNetworks();
  firstNetworkVideo_ = std::move(networks.first);
  vistaAds_ = std::move(networks.second);
  InitFirstNetwork();
  InitVistaAds();
}

void AdsManager::InitFirstNetwork() {
  firstNetworkVideo_->Initialize(firstNetworkAppId);
  // The flag is raised before the handlers run, so a close event that follows finds the video
  // already earned.
  firstNetworkVideo_->OnAdRewarded.AddListener([this](const AdReward&) {
    firstNetworkRewarded_ = true;
    RewardedHandler();
  });
  firstNetworkVideo_->OnAdClosed.AddListener([this] { FirstNetworkAdsCloseHandler(); });
}

void AdsManager::InitVistaAds() {
  vistaAds_->Initialize(vistaGameId, kDebugBuild);
  // Kept as a member because every second-network show passes this same object, with the result
  // callback inside it.
  vistaShowOptions_ = std::make_unique<ShowOptions>();
  vistaShowOptions_->resultCallback = [this](ShowResult result) { SetupVistaAdsShowResult(result); };
}

void AdsManager::RequestFirstNetworkVideo() {
  firstNetworkVideo_->LoadAd(firstNetworkUnitId, kTestDevices);
  Log::Info("Loading new reward based video ad");
}

bool AdsManager::IsAdsReady() {
  // InitAds fills both pointers together, so this one test stands for both networks.
  if (!firstNetworkVideo_) return false;
  return firstNetworkVideo_->IsLoaded() || vistaAds_->IsReady(vistaAdsPlacement);
}

void AdsManager::SetHandlersAndShowAds(Handler rewardHandler, Handler incompleteHandler) {
  OnAdsReward = std::move(rewardHandler);
  OnAdsIncomplete = std::move(incompleteHandler);
  ShowAdsWhenReady();
}

void AdsManager::ShowAdsWhenReady() {
  if (!firstNetworkVideo_) return;
  // A second press during the wait would show a second video or report the first one incomplete
  // to the same handlers (paying a feature twice); the wait under way serves both.
  if (waiting_.IsRunning()) return;
  if (!firstNetworkVideo_->IsLoaded()) RequestFirstNetworkVideo();
  waiting_ = StartCoroutine(WaitForVideoThenShow());
}

Routine AdsManager::WaitForVideoThenShow() {
  float t = 0.0f;
  // With a video already loaded the loop body never runs. Otherwise each frame adds its length to
  // t: at 60 frames a second that is about 0.017, so the wait gives up after some 30 frames.
  while (!firstNetworkVideo_->IsLoaded() && t <= timeOutPeriod) {
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop polled only the first network; this asks both, so the second one can still save the
  // show after a timeout.
  if (IsAdsReady()) {
    ShowAds();
  } else {
    IncompleteHandler();
  }
}

void AdsManager::ShowAds() {
  if (firstNetworkVideo_->IsLoaded()) {
    ShowFirstNetworkAds();
  } else {
    ShowVistaAds();
  }
}

void AdsManager::ShowFirstNetworkAds() {
  // Lowered before each show, so a reward left over from an earlier video cannot make this one's
  // close count as watched.
  firstNetworkRewarded_ = false;
  firstNetworkVideo_->Show();
}

void AdsManager::ShowVistaAds() { vistaAds_->Show(vistaAdsPlacement, *vistaShowOptions_); }

void AdsManager::FirstNetworkAdsCloseHandler() {
  // A video closed before it earned its reward is an incomplete video: the feature gets back what
  // it set aside (or the player is told), instead of waiting for a reward that never comes.
  if (!firstNetworkRewarded_) {
    IncompleteHandler();  // requests the next video itself
    return;
  }
  firstNetworkRewarded_ = false;
  // The reward path requests nothing, so after a watched video the next load starts here.
  RequestFirstNetworkVideo();
}

void AdsManager::SetupVistaAdsShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      RewardedHandler();
      break;
    // One call carries the whole result here, so no flag is needed to join a reward to a close.
    case ShowResult::Skipped:
    case ShowResult::Failed:
      IncompleteHandler();
      break;
  }
}

void AdsManager::RewardedHandler() {
  // Runs outside the handler test, so a video counts for the achievement even when no feature
  // handler is set.
  DefaultAdsRewardedHandler();
  if (OnAdsReward) OnAdsReward();
}

void AdsManager::IncompleteHandler() {
  // The next load starts before the handler runs, and also after a timeout or a second-network
  // failure, since those end here too.
  RequestFirstNetworkVideo();
  if (OnAdsIncomplete) {
    OnAdsIncomplete();
  } else {
    DefaultAdsIncompleteHandler();
  }
}

void AdsManager::DefaultAdsRewardedHandler() {
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Increment(kRewardAchievement, 1);
}

void AdsManager::DefaultAdsIncompleteHandler() {
  if (UIManager* ui = UIManager::Instance()) ui->TogglePopUpPanel(true, kSorryText);
}

#ifdef ZOOMIX_DEV_TOOLS
void AdsManager::Update() {
  if (!Input::GetKeyDown(KeyCode::F1)) return;
  Log::Info("Developer: playing a rewarded video (F1)");
  // The empty second handler sends an unfinished test video to the default popup text.
  SetHandlersAndShowAds([] { Log::Info("Developer: the rewarded video was watched; a feature would pay now"); }, {});
}
#endif

}  // namespace zoomix
