// LocalRewardBasedVideo: the first network on a desktop. Loads take the settings' loadSeconds and
// get a video with the chance fillRate; a shown video plays in a VideoOverlay of videoSeconds
// (failing at once with the chance failRate). Watched to its end it raises OnAdRewarded, then
// OnAdClosed; skipped, failed, or shown while another video is on screen it raises OnAdClosed
// alone. Results are queued to the main thread; none arrives after the object is gone.
#pragma once
#include <memory>

#include "platform/ads/AdLoad.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/RewardBasedVideo.h"

namespace zoomix {

class LocalRewardBasedVideo final : public RewardBasedVideo {
 public:
  static constexpr const char* kNetworkName = "First ad network";

  explicit LocalRewardBasedVideo(const AdsSettings& settings);

  void Initialize(const std::string& appId) override;
  void LoadAd(const std::string& unitId, const std::vector<std::string>& testDevices) override;
  bool IsLoaded() override;
  void Show() override;

  bool initialized() const { return initialized_; }

 private:
  void Finish(bool watched);

  AdsSettings settings_;
  AdLoad load_;
  bool initialized_ = false;
  // Queued results check it, so a result never reaches a network that is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace zoomix
