// AdsManager: the game's one wrapper around the two rewarded-video networks, created in the gameplay
// scene and kept for the whole run (a second one removes itself). It prefers the first network:
// when no first-network video is loaded it waits up to timeOutPeriod (0.5 s) for one, then falls
// back to the second network; with neither ready the video counts as incomplete. Every watched
// video advances achievement "AC19" by one before the feature's reward handler runs.
//
// How a feature pays for a video (a free animal, doubled earnings, a wheel spin, ...):
//   button->SetInteractable(ads->IsAdsReady());           // grey while no video is ready
//   ads->SetHandlersAndShowAds([h = Handle<MyPanel>(this)] { if (h) h->GiveReward(); },
//                              /*incomplete: none, or give back what was set aside*/ {});
// Handlers are replaced by each caller and never cleared after use, so always pass both (an empty
// incomplete handler shows "Sorry, you can't get reward this time!!!"). They run at the start of a
// frame, possibly after the caller's object is gone: capture a Handle, not a raw pointer.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "game/rewards/AdsSource.h"

namespace zoomix {

class RewardBasedVideo;
class VistaAds;
struct ShowOptions;
enum class ShowResult;

class AdsManager : public Component, public Singleton<AdsManager> {
 public:
  // The networks' sender and reward data are of no use to any feature, so handlers take none.
  using Handler = std::function<void()>;

  static constexpr float timeOutPeriod = 0.5f;
  static constexpr const char* vistaAdsPlacement = "rewardedVideo";
  static constexpr const char* kSorryText = "Sorry, you can't get reward this time!!!";
  static constexpr const char* kRewardAchievement = "AC19";

  AdsManager();
  ~AdsManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
#ifdef ZOOMIX_DEV_TOOLS
  void Update() override;  // F1 plays a test video
#endif

  // A video can be shown now: the first network has one loaded or the second reports ready.
  bool IsAdsReady();
  // Sets both handlers (the incomplete one may be empty) and starts ShowAdsWhenReady().
  void SetHandlersAndShowAds(Handler rewardHandler, Handler incompleteHandler);
  void AddOnRewardHandler(Handler handler) { OnAdsReward = std::move(handler); }
  void AddOnIncompleteHandler(Handler handler) { OnAdsIncomplete = std::move(handler); }
  // Waits (frame by frame, up to timeOutPeriod) for a first-network video, then shows one or takes
  // the incomplete path.
  void ShowAdsWhenReady();

  // Network results (queued to the main thread by the networks).
  void RewardedHandler();
  void IncompleteHandler();
  void FirstNetworkAdsCloseHandler();
  void SetupVistaAdsShowResult(ShowResult result);

  // A feature paid the reward of a watched video (or its diamond path in place of one): features
  // call this once per reward with their source; the analytics and attribution trackers listen.
  void ReportRewardGranted(AdsSource source) { OnRewardGranted.Invoke(source); }
  Event<AdsSource> OnRewardGranted;

  // The current handlers; a caller may set them directly and start ShowAdsWhenReady.
  Handler OnAdsReward;
  Handler OnAdsIncomplete;

  std::string firstNetworkAppId = "zoomix-local-app";
  std::string firstNetworkUnitId = "zoomix-local-rewarded";
  std::string vistaGameId = "zoomix-local-game";

  RewardBasedVideo* firstNetworkVideo() const { return firstNetworkVideo_.get(); }
  VistaAds* vistaAds() const { return vistaAds_.get(); }

 private:
  Routine WaitForVideoThenShow();
  void InitAds();
  void InitFirstNetwork();
  void InitVistaAds();
  void RequestFirstNetworkVideo();
  void ShowAds();
  void ShowFirstNetworkAds();
  void ShowVistaAds();
  void DefaultAdsRewardedHandler();
  void DefaultAdsIncompleteHandler();

  std::unique_ptr<RewardBasedVideo> firstNetworkVideo_;
  std::unique_ptr<VistaAds> vistaAds_;
  std::unique_ptr<ShowOptions> vistaShowOptions_;
  bool firstNetworkRewarded_ = false;  // the first network's video on screen earned its reward
  RoutineHandle waiting_;              // ShowAdsWhenReady's wait for the first network
};

}  // namespace zoomix
