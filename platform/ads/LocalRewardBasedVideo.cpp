/*
 * Plays the first network's part with an AdLoad for the waiting and a VideoOverlay for the
 * picture. Initialize must come before LoadAd, which otherwise only warns; Show takes the loaded
 * video and leaves the outcome to Finish, which queues the events.
 */
#include "platform/ads/LocalRewardBasedVideo.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "platform/ads/VideoOverlay.h"

namespace zoomix {

LocalRewardBasedVideo::LocalRewardBasedVideo(const AdsSettings& settings)
    : settings_(settings), load_(settings.firstNetwork) {}

void LocalRewardBasedVideo::Initialize(const std::string& /*appId*/) { initialized_ = true; }

void LocalRewardBasedVideo::LoadAd(const std::string& /*unitId*/, const std::vector<std::string>& /*testDevices*/) {
  if (!initialized_) {
    Log::Warning("first ad network: a video was asked for before the network was initialised");
    return;
  }
  load_.Start();
}

bool LocalRewardBasedVideo::IsLoaded() { return load_.Poll() == AdLoad::State::Loaded; }

void LocalRewardBasedVideo::Show() {
  if (!IsLoaded()) return;
  // Another video on screen: this one cannot play now but stays loaded for later.
  if (VideoOverlay::Current()) {
    Finish(false);
    return;
  }
  // Consumed before the roll, so a show that fails also uses up the video.
  load_.Consume();
  if (AdLoad::Roll(settings_.firstNetwork.failRate)) {
    Finish(false);
    return;
  }
  std::weak_ptr<int> alive = life_;
  VideoOverlay::Play({kNetworkName, settings_.videoSeconds, false, [this, alive](bool watched) {
                        if (!alive.expired()) Finish(watched);
                      }});
}

// Posts the reward ahead of the close. Each post checks life_ again when it runs, because a reward
// listener may have destroyed the network by then.
void LocalRewardBasedVideo::Finish(bool watched) {
  std::weak_ptr<int> alive = life_;
  if (watched) {
    MainThreadQueue::Post([this, alive] {
      if (!alive.expired()) OnAdRewarded.Invoke(AdReward{"coins", 1.0});
    });
  }
  MainThreadQueue::Post([this, alive] {
    if (!alive.expired()) OnAdClosed.Invoke();
  });
}

}  // namespace zoomix
