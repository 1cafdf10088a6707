// RewardBasedVideo: the first rewarded-video network, as the game uses it: one video object shared
// by the whole app, initialised with the app id, loading one video at a time for a unit id and
// showing it. A phone build puts the network's SDK behind this interface; the desktop has
// LocalRewardBasedVideo.
//
// The results come as events, raised on the main thread at the start of a frame after the call
// (MainThreadQueue), never inside it. A video that earns its reward raises OnAdRewarded and then
// OnAdClosed; every shown video ends with OnAdClosed, also one closed early or one that failed to
// play, so a listener that saw no reward before the close knows the video was not watched.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace zoomix {

// What the network says a watched video is worth (the game ignores it and pays its own reward).
struct AdReward {
  std::string type;
  double amount = 0.0;
};

class RewardBasedVideo {
 public:
  virtual ~RewardBasedVideo() = default;

  virtual void Initialize(const std::string& appId) = 0;
  // Starts loading a video for the unit; does nothing while a load is under way or a video waits.
  virtual void LoadAd(const std::string& unitId, const std::vector<std::string>& testDevices) = 0;
  // A loaded video waits to be shown.
  virtual bool IsLoaded() = 0;
  // Shows the loaded video, which is then used up. Without one nothing happens.
  virtual void Show() = 0;

  Event<const AdReward&> OnAdRewarded;
  Event<> OnAdClosed;
};

}  // namespace zoomix
